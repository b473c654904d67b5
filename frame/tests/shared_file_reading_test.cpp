// The line reader and the lenient number parsers behind the gauges' shared text files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/lenient_number.h"
#include "frame/regular_file.h"
#include "frame/settings_line_reader.h"
#include "frame/shared_file_stream.h"
#include "tests/support/special_files.h"

namespace {

namespace fs = std::filesystem;

TEST(LenientNumber, DoubleTakesTheLongestDecimalPrefix) {
    struct Case {
        const char* name;
        std::string text;
        double value;
    } cases[] = {
        {"plain", "4.0\n", 4.0},
        {"leading blanks and a unit", "  \t-12.5km\n", -12.5},
        {"plus sign", "+3", 3.0},
        {"letters", "abc", 0.0},
        {"empty", "", 0.0},
        {"a sign alone", "-\n", 0.0},
        {"a point alone", ".", 0.0},
        {"fraction without whole part", "-.5", -0.5},
        {"point without fraction", "7.", 7.0},
        {"exponent", "1.5e3", 1500.0},
        {"exponent with sign", "25E-1x", 2.5},
        {"e without digits stops before it", "12e", 12.0},
        {"e with a sign alone stops before it", "12e+", 12.0},
        {"a second point ends the number", "1.2.3", 1.2},
        {"blank between sign and digits", "- 5", 0.0},
        {"inf is not a number", "inf", 0.0},
        {"infinity is not a number", "-Infinity", 0.0},
        {"nan is not a number", "nan", 0.0},
        {"hexadecimal gives its leading 0", "0x1A", 0.0},
        {"hexadecimal float gives its leading 0", "0x1p3", 0.0},
        {"too large for a double", "1e999", 0.0},
        {"too small to tell from zero", "1e-999", 0.0},
        {"a zero byte ends the number", std::string("12\0" "3", 4), 12.0},
        {"carriage return line end", "350\r\n", 350.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_lenient_double(c.text), c.value);
    }
}

// The nearest double whichever way it is found: exactly for short numbers, through the C
// library for the rest, with every digit counting however many there are.
TEST(LenientNumber, DoubleIsTheNearestDouble) {
    // Exactly halfway between 1 and the next double: even rounding gives 1.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    const std::string zeros(900, '0');
    struct Case {
        const char* name;
        std::string text;
        double value;
    } cases[] = {
        {"a short fraction", "0.1", 0.1},
        {"2^53 + 1 rounds to even", "9007199254740993", 9007199254740992.0},
        {"thirty digits", "123456789012345678901234567890", 123456789012345678901234567890.0},
        {"a power of ten beyond the exact ones", "1e23", 1e23},
        {"the smallest normal double", "2.2250738585072011e-308", 2.2250738585072011e-308},
        {"the smallest subnormal double", "4.9406564584124654e-324", 4.9406564584124654e-324},
        {"halfway", halfway, 1.0},
        {"halfway and zeros", halfway + zeros, 1.0},
        {"a digit far past halfway", halfway + zeros + "1", 1.0000000000000002},
        {"whole digits past the kept ones", "1" + zeros + "e-900", 1.0},
        {"many zeros after the point", "0." + zeros + "1e901", 1.0},
        {"an exponent of many digits", "1e0000000000000000000001", 10.0},
        {"an exponent past any limit", "1e99999999999999999999", 0.0},
        {"a negative one past any limit", "-1e-99999999999999999999", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_lenient_double(c.text), c.value);
    }
}

TEST(LenientNumber, IntTakesSignAndDigits) {
    struct Case {
        const char* name;
        const char* text;
        int32_t value;
    } cases[] = {
        {"one digit", "3\n", 3},
        {"leading blanks", "   2", 2},
        {"negative", "-7", -7},
        {"plus", "+4", 4},
        {"stops at the point", "2.9", 2},
        {"letters", "x1", 0},
        {"empty", "", 0},
        {"hexadecimal gives its leading 0", "0x10", 0},
        {"beyond the range stays at its top", "99999999999999999999", 2147483647},
        {"beyond the range below stays at its bottom", "-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_lenient_int(c.text), c.value);
    }
}

// A file in the test's own scratch folder under the build's test output, removed with it.
class SharedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(TEST_OUTPUT_DIR) / (std::string("shared-file-") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path write(const char* name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::FILE* file = std::fopen(path.string().c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }
    fs::path folder_;
};

TEST_F(SharedFileTest, ReadsAtMostElevenCharactersARead) {
    struct Case {
        const char* name;
        std::string contents;
        std::vector<std::string> reads;  // what each read leaves in the buffer
        std::vector<bool> succeeded;
    } cases[] = {
        {"four short lines", "1\n2\n2\n4.0\n", {"1\n", "2\n", "2\n", "4.0\n"}, {true, true, true, true}},
        {"a last line without line end", "1\n350", {"1\n", "350"}, {true, true}},
        {"ten characters and the line feed fit", "0123456789\nx\n", {"0123456789\n", "x\n"}, {true, true}},
        {"eleven characters leave the line feed as the next line",
         "01234567891\n5\n", {"01234567891", "\n", "5\n"}, {true, true, true}},
        {"a long line comes in chunks", "aaaaaaaaaaabbbbbbbbbbbcc\n",
         {"aaaaaaaaaaa", "bbbbbbbbbbb", "cc\n"}, {true, true, true}},
        {"the end of the file keeps the last line", "1\n350\n25\n",
         {"1\n", "350\n", "25\n", "25\n", "25\n", "25\n"}, {true, true, true, false, false, false}},
        {"an empty file keeps the empty buffer", "", {"", ""}, {false, false}},
        {"an empty line is a line", "\n7\n", {"\n", "7\n"}, {true, true}},
        {"zero bytes are kept", std::string("1\0" "2\n", 4), {std::string("1\0" "2\n", 4)}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* file = std::fopen(write("lines.txt", c.contents).string().c_str(), "rt");
        ASSERT_NE(file, nullptr);
        SettingsLineReader reader(file);
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(reader.read_line(), c.succeeded[i]);
            EXPECT_EQ(reader.text(), c.reads[i]);
        }
        std::fclose(file);
    }
}

TEST_F(SharedFileTest, ReadingToALineReadsTheLinesBeforeIt) {
    struct Case {
        const char* name;
        std::string contents;
        std::vector<int> targets;        // the lines asked for, one call each
        std::vector<std::string> texts;  // what the buffer holds after each call
        std::vector<bool> results;
    } cases[] = {
        {"one line after the other", "1\n2\n3\n", {1, 2, 3}, {"1\n", "2\n", "3\n"}, {true, true, true}},
        {"lines in between are passed", "1\n2\n3\n4\n5\n6\n", {1, 3, 6}, {"1\n", "3\n", "6\n"}, {true, true, true}},
        {"a line passed already is not read again", "1\n2\n3\n", {2, 1, 2, 3}, {"2\n", "2\n", "2\n", "3\n"},
         {true, false, false, true}},
        {"past the end the last line stays", "1\n350\n", {1, 6}, {"1\n", "350\n"}, {true, false}},
        {"a long line counts as several", "aaaaaaaaaaabb\n7\n", {3}, {"7\n"}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* file = std::fopen(write("lines.txt", c.contents).string().c_str(), "rt");
        ASSERT_NE(file, nullptr);
        SettingsLineReader reader(file);
        for (std::size_t i = 0; i < c.targets.size(); ++i) {
            SCOPED_TRACE(c.targets[i]);
            EXPECT_EQ(reader.read_to_line(c.targets[i]), c.results[i]);
            EXPECT_EQ(reader.text(), c.texts[i]);
        }
        std::fclose(file);
    }
}

TEST_F(SharedFileTest, ContainsLooksAtTheWholeBuffer) {
    std::FILE* file = std::fopen(write("first.txt", std::string("x\0" "1\n", 4)).string().c_str(), "rt");
    SettingsLineReader reader(file);
    EXPECT_FALSE(reader.contains('1')) << "nothing read yet";
    reader.read_line();
    EXPECT_TRUE(reader.contains('1'));
    EXPECT_FALSE(reader.contains('0'));
    std::fclose(file);
}

TEST_F(SharedFileTest, ADirectoryOrNoFileReadsNothing) {
    SettingsLineReader no_file(nullptr);
    EXPECT_FALSE(no_file.read_line());
    EXPECT_EQ(no_file.text(), "");
    // Some systems open a directory for reading; its reads then fail.
    if (std::FILE* file = std::fopen(folder_.string().c_str(), "rt")) {
        SettingsLineReader reader(file);
        EXPECT_FALSE(reader.read_line());
        std::fclose(file);
    }
}

TEST_F(SharedFileTest, OpeningAMissingFileCreatesItEmpty) {
    const fs::path path = folder_ / "NEW.QVD";
    bool read = false;
    EXPECT_TRUE(with_shared_file_for_reading(path.string().c_str(), [&](std::FILE*) { read = true; }));
    EXPECT_TRUE(read);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);

    write("KEPT.QVD", "1\n");
    EXPECT_TRUE(with_shared_file_for_reading((folder_ / "KEPT.QVD").string().c_str(), [](std::FILE* file) {
        SettingsLineReader reader(file);
        EXPECT_TRUE(reader.read_line());
        EXPECT_EQ(reader.text(), "1\n") << "an existing file is read, not emptied";
    }));

    read = false;
    EXPECT_FALSE(with_shared_file_for_reading((folder_ / "no-folder" / "X.QVD").string().c_str(),
                                              [&](std::FILE*) { read = true; }));
    EXPECT_FALSE(read) << "nothing to read from a file that cannot be opened";
}

// The stream buffers on the call's stack: a text longer than the buffer is written whole
// and read back whole, and the file is closed, written out, when the call returns.
TEST_F(SharedFileTest, AStreamWritesAndReadsThroughItsOwnBuffer) {
    const std::string name = (folder_ / "LONG.QVD").string();
    std::string text;
    for (int line = 0; line < 100; ++line) text += std::to_string(line * 7919) + "\n";
    ASSERT_GT(text.size(), 2 * SHARED_FILE_BUFFER_BYTES);

    ASSERT_TRUE(with_shared_file(name.c_str(), "wt", [&](std::FILE* file) { std::fputs(text.c_str(), file); }));
    std::string read;
    ASSERT_TRUE(with_shared_file(name.c_str(), "rt", [&](std::FILE* file) {
        char line[64];
        while (std::fgets(line, sizeof line, file)) read += line;
    }));
    EXPECT_EQ(read, text);

    ASSERT_TRUE(with_shared_file(name.c_str(), "wt", [](std::FILE* file) { std::fputs("1\n", file); }));
    EXPECT_EQ(fs::file_size(name), 2u) << "closing writes the buffer out and the file ends there";
}

// A pipe would block open() until a writer came; it, a folder and a device all count as
// files that cannot be opened, for every mode the gauges open their files in, and the
// name is left as it was (not replaced by a file the opening created).
TEST_F(SharedFileTest, OnlyPlainFilesOrMissingNamesAreOpened) {
    for (const SpecialFile kind : SPECIAL_FILES) {
        SCOPED_TRACE(special_file_name(kind));
        const fs::path path = folder_ / (std::string("SPECIAL-") + std::to_string(int(kind)) + ".QVD");
        make_special_file(kind, path);
        const std::string name = path.string();
        std::FILE* opened[3] = {};
        bool read = false;
        const bool in_time = finishes_within(
            std::chrono::seconds(5),
            [&] {
                opened[0] = open_regular_file(name.c_str(), "rt");
                opened[1] = open_regular_file(name.c_str(), "wt");
                opened[2] = open_regular_file(name.c_str(), "at");
                read = with_shared_file_for_reading(name.c_str(), [](std::FILE*) {});
            },
            {path});
        EXPECT_TRUE(in_time) << "an open waited on " << special_file_name(kind);
        for (std::FILE* file : opened) {
            EXPECT_EQ(file, nullptr);
            if (file != nullptr) std::fclose(file);
        }
        EXPECT_FALSE(read);
        EXPECT_TRUE(is_special_file(kind, path));
    }
    const fs::path plain = write("PLAIN.QVD", "1\n");
    const fs::path link = folder_ / "LINK.QVD";
    fs::create_symlink(plain, link);
    for (const fs::path& path : {plain, link, folder_ / "MISSING.QVD"}) {
        std::FILE* file = open_regular_file(path.string().c_str(), "at");
        EXPECT_NE(file, nullptr) << path << ": a plain file, a link to one or a missing name opens";
        if (file != nullptr) std::fclose(file);
    }
}

// A plain file opens as std::fopen opens it in each mode: read, emptied, appended to,
// updated in place; a missing name is created by the modes that create, and only by them.
TEST_F(SharedFileTest, PlainFilesOpenAsFopenOpensThem) {
    struct Case {
        const char* mode;
        const char* after;  // the file after "12\n" was written and "3" put through the open file
    } cases[] = {
        {"rt", "12\n"}, {"wt", "3"}, {"at", "12\n3"}, {"r+", "32\n"}, {"w+", "3"}, {"a+", "12\n3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const fs::path path = write("MODE.QVD", "12\n");
        std::FILE* file = open_regular_file(path.string().c_str(), c.mode);
        ASSERT_NE(file, nullptr);
        std::fputs("3", file);
        std::fclose(file);
        std::FILE* check = std::fopen(path.string().c_str(), "rb");
        char bytes[16] = {};
        const size_t read = std::fread(bytes, 1, sizeof bytes, check);
        std::fclose(check);
        EXPECT_EQ(std::string(bytes, read), c.after);

        const fs::path missing = folder_ / "MISSING.QVD";
        file = open_regular_file(missing.string().c_str(), c.mode);
        EXPECT_EQ(file != nullptr, c.mode[0] != 'r') << "only w and a create a missing file";
        EXPECT_EQ(fs::exists(missing), c.mode[0] != 'r');
        if (file != nullptr) std::fclose(file);
        fs::remove(missing);
    }
    // "w" ends the file where its writing ended, whether it wrote nothing or, through
    // several flushes, more than the file held.
    for (const std::string& text : {std::string(), std::string(10000, 'x')}) {
        const fs::path path = write("REWRITTEN.QVD", std::string(5000, '1'));
        std::FILE* file = open_regular_file(path.string().c_str(), "wt");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        EXPECT_EQ(std::fclose(file), 0);
        EXPECT_EQ(fs::file_size(path), text.size());
    }
}

}  // namespace
