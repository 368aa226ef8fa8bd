#include "PictureArgument.h"

#include <cstdio>

#include "CloudScene.h"
#include "ColourCloud.h"
#include "DibImage.h"
#include "FileStatus.h"
#include "ImageFile.h"
#include "ViewState.h"

bool ReadPicture(const char* path, DibImage& picture, FileStatus& status)
{
    return LoadImageFile(path, picture, &status);
}

std::optional<int> TakePictureArgument(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    if (argc > 2) {
        std::fprintf(stderr, "dromaly: one picture at most: '%s'\n", argv[2]);
        return 2;
    }
    DibImage picture;
    FileStatus status;
    if (!ReadPicture(argv[1], picture, status)) {
        std::fprintf(stderr, "dromaly: cannot open %s: %s\n", argv[1], status.Text().c_str());
        return 1;
    }
    ColourCloud cloud;
    cloud.Add(picture);
    SetCloudPoints(cloud.Points());
    view.seeThrough = true;
    return std::nullopt;
}
