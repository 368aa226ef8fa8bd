/*
 * Checks how a picture is drawn into the two field surfaces, how key presses change the program's
 * state, and which command lines are accepted. The code under test works on globals, so the
 * fixtures set them before a test and put them back or release them after it. Rendering tests fill
 * the global picture with colours that tell their own column and row, run the rendering directly
 * or through a key press, then read pixels back. The surfaces are first filled with a marker byte,
 * which shows rows that no rendering reached.
 */
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "picture/DeviceContext.h"
#include "Fields.h"
#include "PictureSelection.h"
#include "Skellion.h"
#include "SkellionArguments.h"
#include "WindowProc.h"

namespace {

constexpr std::uint8_t Marker = 0x5A; // what a surface holds before a rendering

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A picture whose red tells the column (x mod 256) and green the row (y mod 256), blue 200.
void MakePicture(int width, int height)
{
    // A failed assertion leaves this helper alone; the calling test still runs on.
    ASSERT_TRUE(g_image.Create(width, height, 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = g_image.Row(y) + 3 * x;
            // Bytes lie blue, green, red. The constant blue of 200 tells a picture pixel from
            // black even at column 0, row 0, and from the marker, whose blue is 90.
            p[0] = 200;
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(x);
        }
}

// Field surfaces hold four bytes a pixel, blue first; the fourth is ignored.
Rgb FieldPixel(const Surface& field, int x, int y)
{
    const std::uint8_t* p = field.Pixels().Row(y) + 4 * x;
    return {p[2], p[1], p[0]};
}

// Looks at column 0, where red is 0 whatever width the picture was scaled from. Green must equal
// the row number mod 256, so a picture shifted or scaled vertically fails.
bool IsPictureRow(const Surface& field, int y)
{
    return FieldPixel(field, 0, y) == Rgb{0, y % 256, 200};
}

bool IsBlackRow(const Surface& field, int y)
{
    // Both ends of the row are read, so a black band that stops short of the full width is
    // noticed.
    return FieldPixel(field, 0, y) == Rgb{0, 0, 0} && FieldPixel(field, 799, y) == Rgb{0, 0, 0};
}

bool IsUntouchedRow(const Surface& field, int y)
{
    return FieldPixel(field, 400, y) == Rgb{Marker, Marker, Marker};
}

class Skellion : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_interlaced = false;
        g_holdField = true;
        g_showEven = 0;
        g_lineHeight = 8;
        g_blanksPerField = 5;
        g_running = false;
        g_evenField = Surface::InMemory(FieldWidth, FieldHeight);
        g_oddField = Surface::InMemory(FieldWidth, FieldHeight);
        MarkFields();
    }

    void TearDown() override
    {
        g_evenField.reset();
        g_oddField.reset();
        g_image.Release();
    }

    // Fills whole rows, padding included. Called again in the middle of a test, it makes sure that
    // what is seen next comes from a new rendering. The size is widened before the multiplication,
    // so the product is not computed in int.
    static void MarkFields()
    {
        for (Surface* field : {g_evenField.get(), g_oddField.get()}) {
            const DibImage& pixels = field->Pixels();
            std::memset(pixels.Bits(), Marker, std::size_t(pixels.Stride()) * pixels.Height());
        }
    }

    // Each press gets a fresh window, so whatever one press leaves for the next is in the globals.
    static void Press(int key)
    {
        Window window;
        WindowProc(window, Message{Message::KeyDown, key, false});
    }
};

struct BandCase {
    int lineHeight;
    int pictureHeight;
};

// Takes the parameter through WithParamInterface because Skellion is already a Test; TestWithParam
// would bring in a second Test base.
class SkellionBands : public Skellion, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SkellionBands, EvenAndOddFieldsShowAlternateBands)
{
    const BandCase c = GetParam();
    MakePicture(800, c.pictureHeight);
    g_interlaced = true;
    g_lineHeight = c.lineHeight;
    RenderFields();
    const int L = c.lineHeight;
    // Bands run while they start inside the picture; the last may reach below it.
    const int written = std::min(FieldHeight, (c.pictureHeight + L - 1) / L * L);
    for (int y = 0; y < FieldHeight; ++y) {
        // With a line height of 7, rows 0 to 6 are band 0 (even) and rows 7 to 13 band 1 (odd).
        const bool evenBand = (y / L) % 2 == 0;
        if (y >= written) {
            ASSERT_TRUE(IsUntouchedRow(*g_evenField, y)) << y;
            ASSERT_TRUE(IsUntouchedRow(*g_oddField, y)) << y;
        } else if (y < c.pictureHeight) {
            // Rows from the picture's end up to `written` meet neither branch: for bands of 8 on
            // 100 rows, written is 107 / 8 * 8 = 104, and rows 100 to 103 are left open.
            ASSERT_EQ(IsPictureRow(*g_evenField, y), evenBand) << y;
            ASSERT_EQ(IsBlackRow(*g_evenField, y), !evenBand) << y;
            ASSERT_EQ(IsPictureRow(*g_oddField, y), !evenBand) << y;
            ASSERT_EQ(IsBlackRow(*g_oddField, y), evenBand) << y;
        }
    }
}

// Height 7 does not divide 600, so the field's edge cuts the last band after 5 rows; height 700
// makes one band taller than the field, leaving the odd field black wherever the picture reaches.
INSTANTIATE_TEST_SUITE_P(LineHeights, SkellionBands,
                         ::testing::Values(BandCase{1, 600}, BandCase{8, 600}, BandCase{8, 100}, BandCase{7, 600},
                                           BandCase{700, 480}),
                         [](const auto& info) {
                             return "Height" + std::to_string(info.param.lineHeight) + "Picture" +
                                    std::to_string(info.param.pictureHeight);
                         });

TEST_F(Skellion, WithoutInterlacingBothFieldsHoldTheWholePicture)
{
    MakePicture(640, 480);
    RenderFields();
    for (const Surface* field : {g_evenField.get(), g_oddField.get()}) {
        for (int y = 0; y < 480; ++y)
            ASSERT_TRUE(IsPictureRow(*field, y)) << y;
        // Rows below the picture are not cleared: the first and the last of them still hold the
        // marker.
        ASSERT_TRUE(IsUntouchedRow(*field, 480));
        ASSERT_TRUE(IsUntouchedRow(*field, 599));
    }
}

TEST_F(Skellion, NarrowPictureIsStretchedAndWideOneSqueezedToTheWidth)
{
    MakePicture(640, 480);
    RenderFields();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(FieldPixel(*g_evenField, 0, 10), (Rgb{0, 10, 200}));
    EXPECT_EQ(FieldPixel(*g_evenField, 799, 10), (Rgb{639 % 256, 10, 200}));
    EXPECT_EQ(FieldPixel(*g_evenField, 400, 10).r, 320 % 256);

    MakePicture(1024, 768);
    RenderFields();
    // Only the width is scaled: field row 599 shows picture row 599 of 768, and the rows below are
    // cut off.
    EXPECT_EQ(FieldPixel(*g_oddField, 0, 599), (Rgb{0, 599 % 256, 200}));
    // Column 799 falls at 799 * 1024 / 800 = 1022.72 in the picture. The expected 1023 rules out
    // plain truncation, which would give 1022.
    EXPECT_EQ(FieldPixel(*g_oddField, 799, 599), (Rgb{1023 % 256, 599 % 256, 200}));
    EXPECT_EQ(FieldPixel(*g_oddField, 400, 0).r, 512 % 256);
}

TEST_F(Skellion, LeftAtLineHeightOneDoesNothing)
{
    MakePicture(800, 600);
    g_lineHeight = 1;
    Press(VirtualKey::Left);
    EXPECT_EQ(g_lineHeight, 1);
    EXPECT_TRUE(IsUntouchedRow(*g_evenField, 0)); // no rendering

    Press(VirtualKey::Right);
    EXPECT_EQ(g_lineHeight, 2);
    EXPECT_TRUE(IsPictureRow(*g_evenField, 0));
    // Wipes the rendering made by Right, so the picture row found below must come from Left.
    MarkFields();
    Press(VirtualKey::Left);
    EXPECT_EQ(g_lineHeight, 1);
    EXPECT_TRUE(IsPictureRow(*g_evenField, 0));
}

TEST_F(Skellion, FieldRateStopsAtOneBlankAndHasNoUpperLimit)
{
    g_blanksPerField = 1;
    Press(VirtualKey::Down);
    EXPECT_EQ(g_blanksPerField, 1);
    for (int i = 0; i < 100; ++i)
        Press(VirtualKey::Up);
    EXPECT_EQ(g_blanksPerField, 101);
    Press(VirtualKey::Down);
    EXPECT_EQ(g_blanksPerField, 100);
}

TEST_F(Skellion, StepOnlyWhileHolding)
{
    g_holdField = false;
    Press(VirtualKey::S);
    EXPECT_EQ(g_showEven, 0);
    // P turns holding on here; the S before it left the shown field alone, and the two after it
    // switch it to 1 and back to 0.
    Press(VirtualKey::P);
    EXPECT_TRUE(g_holdField);
    Press(VirtualKey::S);
    EXPECT_EQ(g_showEven, 1);
    Press(VirtualKey::S);
    EXPECT_EQ(g_showEven, 0);
}

TEST_F(Skellion, InterlaceKeyRendersTheBands)
{
    MakePicture(800, 600);
    Press(VirtualKey::I);
    EXPECT_TRUE(g_interlaced);
    // With the line height of 8 from SetUp, row 0 lies in band 0, black in the odd field, and row
    // 8 opens band 1.
    EXPECT_TRUE(IsBlackRow(*g_oddField, 0));
    EXPECT_TRUE(IsPictureRow(*g_oddField, 8));
    Press(VirtualKey::I);
    // The fields are not marked again, so this also shows that a full rendering overwrites the
    // black bands.
    EXPECT_TRUE(IsPictureRow(*g_oddField, 0));
}

TEST_F(Skellion, KeysOutsideTheTableChangeNothing)
{
    Press('Q');
    Press(0);
    EXPECT_EQ(g_lineHeight, 8);
    EXPECT_EQ(g_blanksPerField, 5);
    EXPECT_TRUE(g_holdField);
    EXPECT_FALSE(g_interlaced);
}

TEST_F(Skellion, EightBitPictureBecomesTrueColourOnce)
{
    ASSERT_TRUE(g_image.Create(4, 2, 1));
    const RgbQuad entry{30, 20, 10, 0};
    g_image.SetColourTable(7, 1, &entry);
    // Pixel 3 of row 1 gets index 7. At three bytes a pixel it starts at byte 3 * 3 = 9, so byte 9
    // is the entry's blue, 30, and byte 11 its red, 10.
    g_image.Row(1)[3] = 7;
    ConvertPictureToTrueColour();
    ASSERT_EQ(g_image.BytesPerPixel(), 3);
    EXPECT_EQ(g_image.Row(1)[9], 30);
    EXPECT_EQ(g_image.Row(1)[11], 10);

    // A picture already at four bytes a pixel must keep its format.
    ASSERT_TRUE(g_image.Create(4, 2, 4));
    ConvertPictureToTrueColour();
    EXPECT_EQ(g_image.BytesPerPixel(), 4);
}

// The start-up picture may be of any kind that Qt's readers decode; no dialog comes up.
TEST_F(Skellion, StartUpPictureOfAnotherKindOpens)
{
    for (const char* name : {"photo.jpg", "grey.png", "palette.gif"}) {
        g_fileName = std::string(TV_TEST_PICTURES) + "/" + name;
        ASSERT_TRUE(SelectPicture()) << name;
        ConvertPictureToTrueColour();
        EXPECT_EQ(g_image.Width(), 13) << name;
        EXPECT_GE(g_image.BytesPerPixel(), 3) << name;
    }
}

struct ArgumentsCase {
    const char* name;
    std::vector<const char*> arguments; // after the program's name
    // Empty for command lines that are accepted; 2 for refused ones, which must leave the name and
    // the flag at their defaults.
    std::optional<int> status;
    const char* picture;
    bool named;
};

class SkellionArguments : public ::testing::TestWithParam<ArgumentsCase> {
protected:
    void SetUp() override
    {
        g_fileName = "interlaceimage.bmp";
        g_pictureNamed = false;
    }
    // Puts the defaults back, so no name taken here reaches a later test.
    void TearDown() override { SetUp(); }
};

TEST_P(SkellionArguments, NameThePictureOrKeepInterlaceImage)
{
    const ArgumentsCase& c = GetParam();
    std::vector<std::string> text = {"skellion"};
    text.insert(text.end(), c.arguments.begin(), c.arguments.end());
    // Pointers are taken once `text` is complete, since a later insertion could move the strings.
    // The closing null follows the convention for argv and is not in the count passed on.
    std::vector<char*> argv;
    for (std::string& argument : text)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const SplitArguments split = SplitCommandLine(int(text.size()), argv.data(), QtWindowOptions());
    EXPECT_EQ(TakeArguments(split), c.status);
    EXPECT_EQ(g_fileName, c.picture);
    EXPECT_EQ(g_pictureNamed, c.named);
}

// "fusion" belongs to the window option before it and must not count as a picture. "-a.bmp" is a
// name only after "--"; alone it is refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SkellionArguments,
    ::testing::Values(ArgumentsCase{"none", {}, std::nullopt, "interlaceimage.bmp", false},
                      ArgumentsCase{"picture", {"a.png"}, std::nullopt, "a.png", true},
                      ArgumentsCase{"dash_after_dashes", {"--", "-a.bmp"}, std::nullopt, "-a.bmp", true},
                      ArgumentsCase{"after_window_option", {"-style", "fusion", "a.bmp"}, std::nullopt, "a.bmp", true},
                      ArgumentsCase{"two_pictures", {"a.bmp", "b.bmp"}, 2, "interlaceimage.bmp", false},
                      ArgumentsCase{"dash_alone", {"-a.bmp"}, 2, "interlaceimage.bmp", false}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

} // namespace
