/*
 * Carries the picture named on the command line through reading and counting to the scene's
 * points. Only the first name is used.
 */
#include "PictureArgument.h"

#include <string>

#include "CloudScene.h"
#include "ColourCloud.h"
#include "cli/CommandLine.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "formats/PictureFile.h"
#include "ViewState.h"

bool ReadPicture(const char* path, DibImage& picture, FileStatus& status)
{
    return OpenPictureFile(path, picture, &status);
}

std::optional<int> TakePictureArgument(const std::vector<const char*>& names)
{
    if (names.empty())
        return std::nullopt;
    DibImage picture;
    FileStatus status;
    if (!ReadPicture(names.front(), picture, status)) {
        SayProblem("dromaly", std::string("cannot open ") + names.front() + ": " + status.Text());
        // Returning here leaves the scene's points and the view as they were.
        return 1;
    }
    ColourCloud cloud;
    cloud.Add(picture);
    SetCloudPoints(cloud.Points());
    view.seeThrough = true;
    // Empty here means success, just as it does when no picture was named.
    return std::nullopt;
}
