#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "PictureDescription.h"

namespace {

// tests/data/pictures: small files that other programs wrote (ImageMagick, Pillow) and inputs
// that fuzzing found, each with what the programs made of it when it was checked in
// (tests/data/expected.txt, written by describepictures). A change in any reader that changes
// what a file shows, or why it is refused, shows here.
TEST(PictureData, EachFileShowsWhatItShowedWhenItWasKept)
{
    const std::filesystem::path data = TV_TEST_DATA;
    std::ifstream expected(data / "expected.txt");
    ASSERT_TRUE(expected) << data / "expected.txt";
    std::map<std::string, std::string> described;
    for (std::string line; std::getline(expected, line);) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        described[line.substr(0, tab)] = line.substr(tab + 1);
    }
    for (const auto& entry : std::filesystem::directory_iterator(data / "pictures")) {
        const std::string name = entry.path().filename().string();
        const auto found = described.find(name);
        if (found == described.end()) {
            ADD_FAILURE() << name << " has no line in expected.txt";
            continue;
        }
        EXPECT_EQ(DescribePictureFile(entry.path().string()), found->second) << name;
        described.erase(found);
    }
    for (const auto& [name, description] : described)
        ADD_FAILURE() << name << " is in expected.txt but not in pictures/";
}

} // namespace
