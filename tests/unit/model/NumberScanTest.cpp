// The number conversions must give exactly what the C runtime gives: every case is checked against
// sscanf, atoi and atof themselves, field counts and stored bits included.
#include "model/NumberScan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

// A result is stored at the position of its conversion, in the array of its type: "%d %f" fills
// ints[0] and floats[1], while ints[1] and floats[0] stay as they were.
struct Fields {
    int count;
    int ints[4];
    float floats[4];
};

// Format letters in order, e.g. "dfff" for "%d %f %f %f".
std::string conversionsOf(const char* format) {
    std::string letters;
    // Takes the one character after each '%', so the formats must use plain conversions without
    // width or flags. "%d/%d" gives "dd".
    for (const char* f = format; *f; ++f)
        if (*f == '%') letters += *++f;
    return letters;
}

Fields runtimeScan(const std::string& text, const char* format) {
    Fields fields{};
    // Both sides start from the same fill, so fields that no conversion reached compare equal, and
    // a value written where the runtime writes none shows up.
    std::memset(&fields, 0x5A, sizeof fields);
    std::string letters = conversionsOf(format);
    void* out[4];
    for (size_t i = 0; i < letters.size(); ++i)
        out[i] = letters[i] == 'd' ? static_cast<void*>(&fields.ints[i]) : static_cast<void*>(&fields.floats[i]);
    // The arguments of sscanf cannot be passed as an array, so each count has its own call. The
    // default stands for four, the most that Fields can hold.
    switch (letters.size()) {
        case 1:
            fields.count = std::sscanf(text.c_str(), format, out[0]);
            break;
        case 2:
            fields.count = std::sscanf(text.c_str(), format, out[0], out[1]);
            break;
        case 3:
            fields.count = std::sscanf(text.c_str(), format, out[0], out[1], out[2]);
            break;
        default:
            fields.count = std::sscanf(text.c_str(), format, out[0], out[1], out[2], out[3]);
            break;
    }
    return fields;
}

Fields ourScan(const std::string& text, const char* format) {
    Fields fields{};
    // The same fill and the same layout as in runtimeScan, since the two results are compared byte
    // by byte.
    std::memset(&fields, 0x5A, sizeof fields);
    std::string letters = conversionsOf(format);
    void* out[4];
    for (size_t i = 0; i < letters.size(); ++i)
        out[i] = letters[i] == 'd' ? static_cast<void*>(&fields.ints[i]) : static_cast<void*>(&fields.floats[i]);
    fields.count = scanNumbers(text, format, out);
    return fields;
}

// The OBJ reader's entries, for the formats they stand for: "%f" to "%f %f %f", "%d" and "%d/%d".
bool objScan(const std::string& text, const char* format, Fields& fields) {
    std::memset(&fields, 0x5A, sizeof fields);
    const std::string f = format;
    if (f == "%f" || f == "%f %f" || f == "%f %f %f") {
        fields.count = scanFloats(text, fields.floats, static_cast<int>(conversionsOf(format).size()));
        return true;
    }
    // The flag says whether a second number after a slash is wanted. Any other format returns
    // false, and the caller then leaves out this comparison.
    if (f == "%d" || f == "%d/%d") {
        fields.count = scanFaceCorner(text, f == "%d/%d", fields.ints[0], fields.ints[1]);
        return true;
    }
    return false;
}

// The float entry as the OBJ reader calls it: allowed to load bytes past the text, here digits and
// points that must not join the text's last number.
bool objScanPastEnd(const std::string& text, const char* format, const char* after, Fields& fields) {
    std::memset(&fields, 0x5A, sizeof fields);
    const std::string f = format;
    if (f != "%f" && f != "%f %f" && f != "%f %f %f") return false;
    // The view ends with the text, while the last argument lets the scan load bytes up to the end
    // of the joined string. For "1" followed by ".5 6" the result must stay 1 and not become 1.5.
    const std::string bytes = text + after;
    fields.count = scanFloats(std::string_view(bytes.data(), text.size()), fields.floats,
                              static_cast<int>(conversionsOf(format).size()), bytes.data() + bytes.size());
    return true;
}

// Takes the runtime's result as the expected one and holds up to three ways into the scanner
// against it: the float entry with bytes after the text, the OBJ entries, and the general scan.
// The first two apply only to the formats they know.
void expectSameScan(const std::string& text, const char* format) {
    Fields expected = runtimeScan(text, format);
    for (const char* after : {"3 4", ".5 6", "98765432.10123456 7"}) {
        Fields pastEnd;
        // Whether the format fits does not depend on the bytes that follow, so one refusal ends
        // the loop.
        if (!objScanPastEnd(text, format, after, pastEnd)) break;
        EXPECT_EQ(expected.count, pastEnd.count) << '"' << text << "\" followed by " << after << " for " << format;
        EXPECT_EQ(0, std::memcmp(expected.floats, pastEnd.floats, sizeof expected.floats))
            << '"' << text << "\" followed by " << after << " for " << format;
    }
    Fields viaObj;
    if (objScan(text, format, viaObj)) {
        EXPECT_EQ(expected.count, viaObj.count) << '"' << text << "\" through the OBJ entry for " << format;
        EXPECT_EQ(0, std::memcmp(expected.ints, viaObj.ints, sizeof expected.ints)) << '"' << text << "\" " << format;
        EXPECT_EQ(0, std::memcmp(expected.floats, viaObj.floats, sizeof expected.floats))
            << '"' << text << "\" through the OBJ entry for " << format;
    }
    Fields actual = ourScan(text, format);
    // A failed assertion leaves only this function, which is why the random tests ask HasFailure()
    // after calling it.
    ASSERT_EQ(expected.count, actual.count) << '"' << text << "\" with " << format;
    EXPECT_EQ(0, std::memcmp(expected.ints, actual.ints, sizeof expected.ints)) << '"' << text << "\" with " << format;
    // Bits are compared because == would take -0 for 0 and would never find a NaN equal to itself.
    EXPECT_EQ(0, std::memcmp(expected.floats, actual.floats, sizeof expected.floats))
        << '"' << text << "\" with " << format << ": " << expected.floats[0] << " vs " << actual.floats[0];
}

// The formats with literal text also test where a scan stops: "%d/%d" on "1 / 2" gives one number,
// since the slash does not skip the blank before it.
const char* const kFormats[] = {"%f %f %f",   "%f %f", "%d/%d", "%d", "%d %f %f %f", "%d: A: %d B: %d C: %d",
                                "%d %d %d %d"};

// Every text is run with every format, so many pairs are meant to stop early or convert nothing.
// Among them are unfinished exponents and hex prefixes, words such as "nan" and "infinity" cut
// short, and values at the edges of the types. 16777217, for one, lies halfway between two floats,
// and 2147483648 is one more than a 32-bit int holds.
const char* const kCases[] = {
    "",
    " ",
    "\t\n",
    "1",
    "-1",
    "+1",
    "-",
    "+",
    "--1",
    "+-1",
    "1.5",
    ".5",
    "5.",
    ".",
    "-.",
    "-.5",
    "1e5",
    "1E5",
    "1e",
    "1e+",
    "1e-",
    "1e+5",
    "1e-5",
    "1.5e3x",
    "1.2.3",
    "1e5e3",
    "0x1p3",
    "0X1P-2",
    "0x",
    "0x.",
    "0xg",
    "-0x1.8p1",
    "0x1e",
    "nan",
    "NaN",
    "-nan",
    "nan(123)",
    "na",
    "inf",
    "-INF",
    "infinity",
    "infin",
    "infx",
    "Infinity5",
    "0",
    "-0",
    "00012",
    "0.0001",
    "123456789",
    "1234567890123456789012345",
    "3.14159265358979323846",
    "0.1",
    "0.2",
    "0.3",
    "16777217",
    "16777216.5",
    "1.00000005960464477539",
    "8388609.5",
    "1e38",
    "1e39",
    "1e-38",
    "1e-46",
    "1e-50",
    "4294967296",
    "2147483648",
    "-2147483649",
    "99999999999999999999",
    "-99999999999999999999",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "18446744073709551617",
    "1/2",
    "1/",
    "/2",
    "1//2",
    "-1/-2",
    "1/2/3",
    "3/7/2",
    "1 / 2",
    "1/ 2",
    "1 2 3",
    "1  2\t3",
    "1,2,3",
    "1 2",
    "0: A: 1 B: 2 C: 3",
    "0:A:1B:2C:3",
    "0 : A: 1",
    "0: A:1 B:2 C:3 AB: 1",
    "0: a: 1",
    "5: A: -1 B: x C: 3",
    "1 2.5 3.5 4.5",
    "1 2.5 3.5",
    "x 1 2 3",
    "1x",
    "12abc",
    "1\v2",
    "1\f2",
    "\r1",
    "1e1000",
    "-1e1000",
    "0.000000000000000000000000000000000000000000001",
    "123456.789e-3",
    "1.17549435e-38",
    "3.40282347e38",
    "3.40282357e38",
    "2.5",
    "0.5e1",
    "7e22",
    "7e23",
    "9007199254740993",
    "1.0000000000000002",
};

TEST(NumberScan, TableMatchesTheRuntime) {
    for (const char* format : kFormats)
        for (const char* text : kCases) expectSameScan(text, format);
}

TEST(NumberScan, TextEndsAtNul) {
    // The length is given so that the string keeps its NUL and the " 3" after it. A scan that went
    // by the size alone would find three numbers.
    std::string text("1 2\0 3", 6);
    float v[3] = {0, 0, 0};
    void* out[] = {&v[0], &v[1], &v[2]};
    EXPECT_EQ(2, scanNumbers(text, "%f %f %f", out));
    // The view holds '7', NUL and '8'; passing over the NUL would give 78.
    EXPECT_EQ(7, textToInt(std::string_view("7\0"
                                            "8",
                                            3)));
}

// Random texts over the characters that steer the conversions.
TEST(NumberScan, RandomTextsMatchTheRuntime) {
    // The digits stand in it four times, so more than half of the picks are digits and many texts
    // hold real numbers.
    const std::string alphabet = "0123456789012345678901234567890123456789+-..eExXpPaAnNiIfFtTyY /:\t\vBC";
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(12345);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 40000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        for (const char* format : kFormats) {
            expectSameScan(text, format);
            // Stops at the first difference, before thousands of similar messages follow.
            if (HasFailure()) return;
        }
    }
}

// Random decimal numbers of many digits, where rounding to float is delicate.
TEST(NumberScan, RandomDecimalsRoundLikeTheRuntime) {
    std::mt19937_64 random(777);
    for (int round = 0; round < 200000; ++round) {
        // The shift of 0 to 39 leaves 25 to 64 bits, so numbers have up to 8 to 20 digits, and
        // many need more than the 24 bits a float keeps.
        uint64_t digits = random() >> (random() % 40);
        int scale = static_cast<int>(random() % 30) - 5;
        std::string text = std::to_string(digits);
        // The point goes in scale digits from the end: 12345678 with scale 3 becomes 12345.678. A
        // scale of zero or less, or one that reaches the front, leaves a whole number.
        if (scale > 0 && static_cast<size_t>(scale) < text.size()) text.insert(text.size() - scale, ".");
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 50) - 25);
        if (random() % 2) text = "-" + text;
        expectSameScan(text, "%f");
        // Three copies with a blank and a tab between them also check that each number ends where
        // the next begins.
        expectSameScan(text + " " + text + "\t" + text, "%f %f %f");
        EXPECT_EQ(std::atof(text.c_str()), textToDouble(text)) << text;
        if (HasFailure()) return;
    }
}

TEST(NumberScan, IntAndDoubleMatchAtoiAndAtof) {
    // Blanks in front and letters behind are allowed, and the two functions part ways on some
    // texts: "0x10" is 0 as an int but 16 as a double, and "1e3" is 1 and 1000.
    const char* const extra[] = {"  42abc",  "\t-7",     "+",     "  ",         "0x10", "1e3", " .5e-2x", "-0",
                                 "infinity", "nan(abc)", "0x1p4", "  +12.5e+2", "1e",   "--3", "- 3"};
    std::vector<std::string> texts(std::begin(kCases), std::end(kCases));
    texts.insert(texts.end(), std::begin(extra), std::end(extra));
    for (const std::string& text : texts) {
        EXPECT_EQ(std::atoi(text.c_str()), textToInt(text)) << '"' << text << '"';
        double expected = std::atof(text.c_str());
        double actual = textToDouble(text);
        // Compared as bits, since "-0" and the "nan" texts are in the list.
        EXPECT_EQ(0, std::memcmp(&expected, &actual, sizeof expected)) << '"' << text << '"';
    }
}

}  // namespace
