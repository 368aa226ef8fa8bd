/*
 * Checks the text that ReportError and ReportLastError build and where it ends up: in the newest
 * ErrorCapture, or on standard error when there is none. A capture takes over as the sink when it
 * is made and gives the place back when it is destroyed, so it must exist before the call it
 * records.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include "ErrorCapture.h"
#include "text/ErrorReport.h"

namespace {

TEST(ReportError, FormatsWithAndWithoutText)
{
    ErrorCapture capture;
    ReportError(5, nullptr);
    ReportError(5, "CreateDC failed.");
    // Empty text is not treated like null: it keeps the line break and the second wording.
    ReportError(-8, "");
    ASSERT_EQ(capture.Reports().size(), 3u);
    EXPECT_EQ(capture.Reports()[0].text, "Error code 5 encountered.");
    EXPECT_EQ(capture.Reports()[1].text, "CreateDC failed.\nError code is 5.");
    EXPECT_EQ(capture.Reports()[2].text, "\nError code is -8.");
    for (const auto& report : capture.Reports())
        EXPECT_EQ(report.caption, "Message");
}

// A capture inside another, as a test inside a fixture that captures: when it ends, the reports
// go to the outer one again, not to stderr.
TEST(ErrorCapture, PutsBackTheSinkItReplaced)
{
    ErrorCapture outer;
    {
        ErrorCapture inner;
        ReportError(1, "inner");
        ASSERT_EQ(inner.Reports().size(), 1u);
    }
    ReportError(2, "outer");
    ASSERT_EQ(outer.Reports().size(), 1u);
    EXPECT_EQ(outer.Reports()[0].text, "outer\nError code is 2.");
}

TEST(ReportError, CutsALongMessageTo999Characters)
{
    ErrorCapture capture;
    const std::string longText(2000, 'x');
    ReportError(1, longText.c_str());
    ASSERT_EQ(capture.Reports().size(), 1u);
    // The limit covers the whole message, so the line with the error code is cut off as well.
    EXPECT_EQ(capture.Reports()[0].text, std::string(999, 'x'));
}

TEST(ReportLastError, UsesTheLastErrorCode)
{
    ErrorCapture capture;
    // Set after the capture is made, so that making it cannot change errno.
    errno = ENOMEM;
    ReportLastError("CreateDIBSection failed.");
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].text, "CreateDIBSection failed.\nError code is 12.");
}

TEST(ReportError, WithoutASinkWritesToStandardError)
{
    ::testing::internal::CaptureStderr();
    ReportError(7, "SelectBitmap failed.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Message: SelectBitmap failed.\nError code is 7.\n");
}

} // namespace
