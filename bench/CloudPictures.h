#pragma once

class DibImage;

// The two 4096 x 4096 pictures of Dromaly's benchmark: the synthetic scene and noise. Kept
// apart because Qt's GUI headers declare X11's Display, which names Dromaly's paint too.
bool MakeCloudPictures(int argc, char** argv, DibImage& scene, DibImage& grainy, DibImage& noise);
