/*
 * Checks the two currency formatters against one table: the plain form, and the tagged form that
 * wraps runs of digits in mspace tags. The first test runs each row through both functions, so the
 * two forms are held to the same rounding and grouping. The second repeats two of the values under
 * another C locale and then puts "C" back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "core/HelperMethods.h"

namespace {

// The pair encloses digits and a leading minus; spaces, the decimal comma and the suffix stay
// outside. Zero gives an empty pair in the tagged form and an empty string in the plain one.
const std::string O = "<mspace=0.6em>";
const std::string C = "</mspace>";

struct Case {
    std::int64_t num;
    std::string plain;
    std::string tagged;
};

// Values below 10,000, and negatives of any size here, are grouped by thousands without a suffix.
// Larger ones get two decimals below ten units and one from ten up, with trailing zeros dropped:
// 1,234,567 gives 1,23M but 12,345,678 gives 12,3M. K is the exception, as it starts at ten. The
// suffix is chosen before rounding, hence 1000K for 999,999. The minimum 64-bit value has no
// positive counterpart in its type, so its row catches code that simply negates.
const Case CASES[] = {
    {0, "", O + C},
    {5, "5", O + "5" + C},
    {950, "950", O + "950" + C},
    {5'000, "5 000", O + "5" + C + " " + O + "000" + C},
    {9'999, "9 999", O + "9" + C + " " + O + "999" + C},
    {-1'234, "-1 234", O + "-1" + C + " " + O + "234" + C},
    {-1'234'567, "-1 234 567", O + "-1" + C + " " + O + "234" + C + " " + O + "567" + C},
    {10'000, "10K", O + "10" + C + "K"},
    {12'345, "12,3K", O + "12" + C + "," + O + "3" + C + "K"},
    {10'050, "10,1K", O + "10" + C + "," + O + "1" + C + "K"},  // half away from zero
    {10'049, "10K", O + "10" + C + "K"},
    {999'999, "1000K", O + "1000" + C + "K"},  // rounds up but stays in K
    {1'000'000, "1M", O + "1" + C + "M"},
    {1'500'000, "1,5M", O + "1" + C + "," + O + "5" + C + "M"},
    {1'234'567, "1,23M", O + "1" + C + "," + O + "23" + C + "M"},
    {1'005'000, "1,01M", O + "1" + C + "," + O + "01" + C + "M"},
    {1'004'999, "1M", O + "1" + C + "M"},
    {9'999'999, "10M", O + "10" + C + "M"},
    {12'345'678, "12,3M", O + "12" + C + "," + O + "3" + C + "M"},
    {999'999'999, "1000M", O + "1000" + C + "M"},
    {2'000'000'000, "2B", O + "2" + C + "B"},
    {2'147'483'647, "2,15B", O + "2" + C + "," + O + "15" + C + "B"},
    {12'345'678'901, "12,3B", O + "12" + C + "," + O + "3" + C + "B"},
    {1'500'000'000'000, "1,5T", O + "1" + C + "," + O + "5" + C + "T"},
    {9'999'999'999'999, "10T", O + "10" + C + "T"},
    {12'340'000'000'000, "12,3T", O + "12" + C + "," + O + "3" + C + "T"},
    {std::numeric_limits<std::int64_t>::max(), "9223372T", O + "9223372" + C + "T"},
    {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808",
     O + "-9" + C + " " + O + "223" + C + " " + O + "372" + C + " " + O + "036" + C + " " + O + "854" + C +
         " " + O + "775" + C + " " + O + "808" + C},
};

}  // namespace

TEST(CurrencyFormatTest, EveryRowAndEdgeInBothForms) {
    for (const Case& c : CASES) {
        // Adds the number to a failure message, which otherwise would not tell which row failed.
        SCOPED_TRACE(c.num);
        EXPECT_EQ(HelperMethods::CurrencyFormatNoTag(c.num), c.plain);
        EXPECT_EQ(HelperMethods::CurrencyFormat(c.num), c.tagged);
    }
}

TEST(CurrencyFormatTest, MachineLocaleDoesNotChangeTheText) {
    // A locale with "," decimals and "." groups must not leak into the texts.
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // setlocale returns null and changes nothing when a locale is not installed, so a second
    // choice is tried.
    if (!set) set = std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(HelperMethods::CurrencyFormatNoTag(1'234'567), "1,23M");
    EXPECT_EQ(HelperMethods::CurrencyFormatNoTag(5'000), "5 000");
    // The locale belongs to the whole process, so it must be put back before other tests run.
    std::setlocale(LC_ALL, "C");
}
