// The fast forms against the rules they stand for: lines ended by CR LF
// against ScanLine, the character rule against its statement, at every
// alignment and length. Each buffer holds no byte past its end, so that a look
// past it is a fault under AddressSanitizer.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/doubleprecision.h"
#include "core/fastpaths.h"
#include "core/linerules.h"

namespace {

using namespace LineRules;
using FastPaths::CrLfLinesAtOnce;

// Six lines of eight bytes, each ended by CR LF at 6 and 7.
const std::string Lines = [] {
    std::string Text;
    for (int I = 0; I < 6; ++I) Text += "abcde\t\r\n";
    return Text;
}();

// Where the lines ended by CR LF from P stop, found by ScanLine line by line:
// before a line that does not end in CR LF, or at End.
const char* CrLfLinesByScan(const char* P, const char* End) {
    for (;;) {
        const TScan Scan = ScanLine(Cr, P, End);
        if (Scan.Stop != TStop::Line || !Scan.EndsInCrLf()) return P;
        P = Scan.Next;
    }
}

// Whether this processor takes many bytes at once (where the form is built for it).
bool TakesManyAtOnce() {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
    return __builtin_cpu_supports("sse2");
#else
    return false;  // not known here: only what is found is checked
#endif
}

// The lines found at once are lines ScanLine finds, and where the processor
// takes many bytes at once it leaves at most the lines of the last sixteen
// bytes and of the block with a stop.
void ExpectLinesAtOnce(const std::string& Text, std::size_t From) {
    const std::vector<char> Buffer(Text.begin(), Text.end());
    const char* const P = Buffer.data() + From;
    const char* const End = Buffer.data() + Buffer.size();
    const char* const Found = CrLfLinesAtOnce(Cr, P, End);
    const char* const ByScan = CrLfLinesByScan(P, End);
    ASSERT_GE(Found, P);
    ASSERT_LE(Found, ByScan);
    EXPECT_EQ(CrLfLinesByScan(P, Found), Found) << "not at a line's start";
    if (TakesManyAtOnce()) {
        EXPECT_LT(ByScan - Found, 2 * 16) << "found " << Found - P << " of " << ByScan - P;
    }
}

TEST(FastPaths, CrLfLinesAtOnceStopWhereScanLineSaysALineDoesNotEndInCrLf) {
    for (std::size_t From = 0; From < 8; ++From) {
        SCOPED_TRACE("from " + std::to_string(From));
        for (std::size_t Size = From; Size <= Lines.size(); ++Size) ExpectLinesAtOnce(Lines.substr(0, Size), From);
        ExpectLinesAtOnce(Lines + std::string(40, 'x'), From);
        for (std::size_t At = From; At < Lines.size(); ++At) {
            SCOPED_TRACE("at " + std::to_string(At));
            std::string Buffer = Lines + Lines;
            Buffer[At] = CtrlZ;
            ExpectLinesAtOnce(Buffer, From);
            Buffer = Lines + Lines;
            Buffer[At] = Cr;  // a lone CR, or (at 6) CR CR LF
            ExpectLinesAtOnce(Buffer, From);
            Buffer = Lines + Lines;
            Buffer[At] = Lf;  // text
            ExpectLinesAtOnce(Buffer, From);
        }
    }
    // With LF as the line end no line ends in CR LF.
    EXPECT_EQ(CrLfLinesAtOnce(Lf, Lines.data(), Lines.data() + Lines.size()), Lines.data());
}

// Every byte value at every place of a block: "." becomes the dot asked for,
// TAB ";", the rest stays; nothing past the bytes done is touched, and where
// the processor takes many at once it leaves fewer than sixteen.
TEST(FastPaths, CharsAtOnceFollowTheCharacterRule) {
    std::string Bytes;
    for (int C = 0; C < 256; ++C) Bytes += static_cast<char>(C);
    for (const char Dot : {',', '.'})
        for (std::size_t From = 0; From < 16; ++From)
            for (std::size_t Count :
                 {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{47}, Bytes.size() - From}) {
                SCOPED_TRACE(std::string("dot ") + Dot + ", from " + std::to_string(From) + ", count " +
                             std::to_string(Count));
                const std::vector<char> In(Bytes.begin() + From, Bytes.begin() + From + Count);
                std::vector<char> Out(Count, '#');
                const std::size_t Done = FastPaths::CharsAtOnce(Out.data(), In.data(), Count, Dot);
                ASSERT_LE(Done, Count);
                if (TakesManyAtOnce()) {
                    EXPECT_LT(Count - Done, 16u);
                }
                for (std::size_t I = 0; I < Count; ++I) {
                    const char Want = I >= Done ? '#' : In[I] == '.' ? Dot : In[I] == '\t' ? ';' : In[I];
                    ASSERT_EQ(Out[I], Want) << "byte " << static_cast<int>(static_cast<unsigned char>(In[I]));
                }
            }
}

// Six decimals of a double: where the fast form decides, it writes what the
// correctly rounded std::to_chars writes, over every range a spectrum holds and
// right beside the ties; it must decide nearly all, or it saves nothing.
TEST(FastPaths, FixedSixAtOnceWritesWhatToCharsWrites) {
    auto Fast = [](double Value) {
        char Text[64];
        const char* End = FastPaths::FixedSixAtOnce(Text, Value);
        return End ? std::string(Text, static_cast<std::size_t>(End - Text)) : std::string("(none)");
    };
    const std::pair<double, const char*> Known[] = {
        {1.0000006, "1.000001"}, {-0.0000004, "-0.000000"}, {-0.0, "-0.000000"}, {0.0, "0.000000"},
        {4000, "4000.000000"}, {123.4567896, "123.456790"}, {-1234567.25, "-1234567.250000"},
        {0.9999996, "1.000000"}, {-9.9999999, "-10.000000"}, {9999.9999997, "10000.000000"},  // carried over
        {-999999.9999996, "-1000000.000000"}, {2147483646.9999997, "2147483647.000000"},
        {0.0078125, "(none)"},  // an exact tie: left to the exact digits
        {2.3e9, "(none)"},
    };
    for (const auto& [Value, Text] : Known) EXPECT_EQ(Fast(Value), Text) << Value;

    std::vector<double> Values;
    std::uint64_t Seed = 12345;
    auto Next = [&Seed] { return Seed = Seed * 6364136223846793005u + 1442695040888963407u; };
    for (int I = 0; I < 200000; ++I) {
        const double Unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;  // [0, 1)
        const double Value = std::ldexp(Unit, static_cast<int>(Next() % 61) - 30);  // up to 2^30
        Values.push_back(Next() % 2 ? -Value : Value);
    }
    for (std::int64_t Units = 0; Units < 4000; Units += 7) {
        const double Tie = (static_cast<double>(Units) + 0.5) / 1e6;
        Values.insert(Values.end(), {Tie, std::nextafter(Tie, 0.0), std::nextafter(Tie, 1.0)});
    }
    std::size_t Decided = 0;
    for (double Value : Values) {
        char Want[400];
        const char* WantEnd = std::to_chars(Want, Want + sizeof Want, Value, std::chars_format::fixed, 6).ptr;
        const std::string Wanted(Want, static_cast<std::size_t>(WantEnd - Want));
        const std::string Got = Fast(Value);
        if (Got == "(none)") continue;
        ++Decided;
        ASSERT_EQ(Got, Wanted) << std::hexfloat << Value;
    }
    EXPECT_GT(Decided, Values.size() * 99 / 100);
}

// Whole x counted in whole numbers: where the steps are taken as whole, every
// x written is what std::to_chars writes for the double the file's x is; the
// steps are taken for the spectra that have them, and not where a double x
// could be no whole number, a negative zero or past what is counted exactly.
TEST(FastPaths, WholeStepsWriteWhatToCharsWritesOfEachX) {
    struct TCase {
        double First, Interval;
        std::size_t Points;
        bool Whole;
    };
    const double Nan = std::nan("");
    const TCase Cases[] = {
        {2350, -1, 2151, true},          {4000, -1, 3601, true},
        {-5, 2, 11, true},               {7, 0, 3, true},
        {2147483647, -1, 2, true},       {-2147483647, 1, 2, true},
        {2147483647, 1, 2, false},       {-2147483647, -1, 2, false},
        {1, 2147483647, 2, false},       {2147483648.0, -1, 2, false},
        {-0.0, 1, 3, false},             {3, -0.0, 3, false},
        {0.5, 1, 3, false},              {3, 0.5, 3, false},
        {Nan, 1, 3, false},              {3, INFINITY, 3, false},
        {1e300, -1, 3, false},           {3, -1, 0, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.First << " by " << Case.Interval << ", " << Case.Points);
        ASSERT_EQ(FastPaths::WholeSteps(Case.First, Case.Interval, Case.Points), Case.Whole);
        if (!Case.Whole) continue;
        for (std::size_t I = 0; I < Case.Points; ++I) {
            const double X = Case.First + static_cast<double>(I) * Case.Interval;
            char Want[400], Got[64];
            const char* WantEnd = std::to_chars(Want, Want + sizeof Want, X, std::chars_format::fixed, 6).ptr;
            const std::int64_t Whole = static_cast<std::int64_t>(Case.First) +
                                       static_cast<std::int64_t>(I) * static_cast<std::int64_t>(Case.Interval);
            const char* GotEnd = FastPaths::WholeSixAtOnce(Got, Whole);
            ASSERT_EQ(std::string(Got, static_cast<std::size_t>(GotEnd - Got)), std::string(Want, static_cast<std::size_t>(WantEnd - Want)))
                << "point " << I;
        }
    }
}

// A JCAMP-DX grid taken as whole numbers only where each x the weights give
// is that whole number, as the reader would compute it from both ends, and
// written as std::to_chars writes that x; not
// where an end is no whole number, a negative zero, too large, or the weights'
// products would pass 2^53.
TEST(FastPaths, WholeGridGivesTheXTheWeightsGive) {
    TDoublePrecision Precision;  // as the reader holds it: x87 rounds as a double would
    struct TCase {
        double First, LastX;
        std::int64_t Points;
        bool Whole;
        std::int64_t Step;
    };
    const double Nan = std::nan("");
    const TCase Cases[] = {
        {2350, 200, 2151, true, -1},      {200, 2350, 2151, true, 1},   {4000, 400, 1801, true, -2},
        {5, 5, 4, true, 0},               {-7, 7, 3, true, 7},          {2147483647, 0, 2, true, -2147483647},
        {1, 2, 3, false, 0},              {-0.0, 10, 11, false, 0},     {10, -0.0, 11, false, 0},
        {0.5, 10.5, 11, false, 0},        {2147483648.0, 0, 2, false, 0}, {1e9, -1e9, 10000001, false, 0},
        {1, 1, 1, false, 0},              {Nan, 1, 3, false, 0},        {1, INFINITY, 3, false, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.First << " to " << Case.LastX << ", " << Case.Points);
        const double Last = static_cast<double>(Case.Points - 1);
        std::int64_t Step = 99;
        ASSERT_EQ(FastPaths::WholeGrid(Case.First, Case.LastX, Last, Step), Case.Whole);
        if (!Case.Whole) continue;
        ASSERT_EQ(Step, Case.Step);
        for (std::int64_t I = 0; I < Case.Points; ++I) {
            const double At = static_cast<double>(I);
            const double Weighted = (Case.First * (Last - At) + Case.LastX * At) / Last;
            ASSERT_EQ(Weighted, Case.First + At * static_cast<double>(Step)) << "point " << I;
            char Want[64], Got[64];
            const char* WantEnd = std::to_chars(Want, Want + sizeof Want, Weighted, std::chars_format::general, 15).ptr;
            const char* GotEnd =
                FastPaths::WholeAtOnce(Got, static_cast<std::int64_t>(Case.First) + I * Step);
            ASSERT_EQ(std::string(static_cast<const char*>(Got), GotEnd), std::string(static_cast<const char*>(Want), WantEnd))
                << "point " << I;
        }
    }
}

// A whole y and a factor of 10^-k written from the whole number's digits:
// always what std::to_chars writes of their double product in 15 digits.
TEST(FastPaths, ShiftedWholeAtOnceWritesWhatToCharsWritesOfTheProduct) {
    TDoublePrecision Precision;  // as the reader holds it: x87 rounds as a double would
    EXPECT_EQ(FastPaths::DecimalPlaces(1), 0);
    EXPECT_EQ(FastPaths::DecimalPlaces(0.000001), 6);
    EXPECT_EQ(FastPaths::DecimalPlaces(1e-22), 22);
    for (double NoPower : {1e-23, 10.0, 0.00023618, -0.001, 0.0})
        EXPECT_EQ(FastPaths::DecimalPlaces(NoPower), -1) << NoPower;

    auto Fast = [](double Whole, int Places) {
        std::vector<char> Text(22);
        const char* End = FastPaths::ShiftedWholeAtOnce(Text.data(), Whole, Places);
        return End ? std::string(static_cast<const char*>(Text.data()), End) : std::string("(none)");
    };
    const std::tuple<double, int, const char*> Known[] = {
        {41010, 6, "0.04101"},    {35, 6, "3.5e-05"},       {-350000, 5, "-3.5"},    {1234567890, 0, "1234567890"},
        {12345, 3, "12.345"},     {100, 2, "1"},            {41000, 2, "410"},       {0, 6, "0"},
        {-0.0, 3, "0"},           {5, 22, "5e-22"},         {-12, 12, "-1.2e-11"},   {10001, 8, "0.00010001"},
        {2147483648.0, 0, "(none)"}, {0.5, 1, "(none)"},
    };
    for (const auto& [Whole, Places, Text] : Known) EXPECT_EQ(Fast(Whole, Places), Text) << Whole << " " << Places;

    // Powers as literals: a runtime's pow need not be exact.
    const double Tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t Seed = 777;
    auto Next = [&Seed] { return Seed = Seed * 6364136223846793005u + 1442695040888963407u; };
    for (int I = 0; I < 200000; ++I) {
        const std::uint64_t Below = static_cast<std::uint64_t>(Tens[Next() % 10 + 1]);  // 1 to 10 digits
        const double Whole = static_cast<double>(static_cast<std::int64_t>(Next() % Below) * (Next() % 2 ? 1 : -1));
        const int Places = static_cast<int>(Next() % 23);
        if (std::fabs(Whole) >= 2147483648.0) continue;
        char Want[64];
        const double Product = Whole * (1 / Tens[Places]);
        const char* WantEnd = std::to_chars(Want, Want + sizeof Want, Product == 0 ? 0.0 : Product,
                                            std::chars_format::general, 15).ptr;
        ASSERT_EQ(Fast(Whole, Places), std::string(static_cast<const char*>(Want), WantEnd)) << Whole << " " << Places;
    }
}

// Fifteen significant digits of a double, as computed JCAMP-DX values are
// printed: where the fast form decides, it writes what std::to_chars writes,
// in both of %g's forms, at the ends of its range, beside powers of ten and
// ties. It must decide nearly all the values spectra hold, whole numbers
// times a factor, or it saves nothing; of arbitrary doubles the products land
// on a half more often.
TEST(FastPaths, GeneralFifteenAtOnceWritesWhatToCharsWrites) {
    TDoublePrecision Precision;  // as the reader holds it: x87 rounds as a double would
    // The room std::to_chars needs at most and no more: a write past it is a
    // fault under AddressSanitizer.
    auto Fast = [](double Value) {
        std::vector<char> Text(22);
        const char* End = FastPaths::GeneralFifteenAtOnce(Text.data(), Value);
        return End ? std::string(static_cast<const char*>(Text.data()), End) : std::string("(none)");
    };
    const std::pair<double, const char*> Known[] = {
        {0.0, "0"}, {-0.0, "(none)"}, {2350, "2350"}, {-200, "-200"}, {12345 * 0.001, "12.345"},
        {35 * 0.000001, "3.5e-05"}, {-3e-6, "-3e-06"}, {0.0001, "0.0001"}, {-0.00012345, "-0.00012345"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"},
        {999999999999999.0, "999999999999999"}, {99999999999999.99, "(none)"},  // 1e+14 beside a power
        {1e15, "(none)"}, {1e-9, "(none)"}, {0.5, "0.5"}, {1.25e-8, "1.25e-08"},
        {3e9, "3000000000"}, {-4.5e12, "-4500000000000"}, {1e14, "100000000000000"}, {1234567.5, "1234567.5"},
    };
    for (const auto& [Value, Text] : Known) EXPECT_EQ(Fast(Value), Text) << Value;

    auto Check = [&Fast](const std::vector<double>& Values) {
        std::size_t Decided = 0;
        for (double Value : Values) {
            char Want[64];
            const char* WantEnd = std::to_chars(Want, Want + sizeof Want, Value, std::chars_format::general, 15).ptr;
            const std::string Got = Fast(Value);
            if (Got == "(none)") continue;
            ++Decided;
            EXPECT_EQ(Got, std::string(Want, static_cast<std::size_t>(WantEnd - Want))) << std::hexfloat << Value;
        }
        return Decided;
    };
    std::vector<double> Any, Spectra;
    std::uint64_t Seed = 54321;
    auto Next = [&Seed] { return Seed = Seed * 6364136223846793005u + 1442695040888963407u; };
    for (int I = 0; I < 200000; ++I) {
        const double Unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;  // [0, 1)
        const double Value = std::ldexp(Unit, static_cast<int>(Next() % 80) - 30);
        Any.push_back(Next() % 2 ? -Value : Value);
        const double Whole = static_cast<double>(static_cast<std::int64_t>(Next() % 2000001) - 1000000);
        // A factor as a file's YFACTOR= gives it: the double nearest 10^-k (a runtime's pow need not be).
        constexpr double Factors[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8};
        Spectra.push_back(Whole * Factors[Next() % 9]);
    }
    for (int Exponent = -9; Exponent <= 15; ++Exponent) {
        const double Power = std::pow(10.0, Exponent);
        Any.insert(Any.end(), {Power, std::nextafter(Power, 0.0), std::nextafter(Power, 1e300)});
        for (double Tie : {0.5, 1.5, 2.5, 123456789012345.5}) {  // ties at the sixteenth digit
            const double Value = Tie * std::pow(10.0, Exponent - 14);
            Any.insert(Any.end(), {Value, std::nextafter(Value, 0.0), std::nextafter(Value, 1e300)});
        }
    }
    Check(Any);
    EXPECT_GT(Check(Spectra), Spectra.size() * 99 / 100);
}

}  // namespace
