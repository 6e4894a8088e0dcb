#include "readers/blockfile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/doubleprecision.h"
#include "core/exceptions.h"
#include "core/fastpaths.h"
#include "texts/messages.h"

// A block file is the four bytes "PEPE", a description of 40 bytes (a text
// ended by NUL; what follows the NUL is whatever the writer's memory held,
// other bytes than NUL in some real files), then blocks to the end: id (int16), payload size (int32), payload. One
// spectrum is one block 120, the data set; its payload is members of the same
// form, each payload a type code (int16) and the value. All little-endian.
namespace {

constexpr char Magic[] = "PEPE";
constexpr std::size_t MagicSize = sizeof Magic - 1;
constexpr std::size_t DescriptionSize = 40;
constexpr char OneSpectrum[] = "2D constant interval DataSet file";
constexpr std::int16_t DataSetBlock = 120;

// The members a spectrum needs, with their types. Only the data set's direct
// members count: the history records nested in it re-use these ids.
constexpr std::int16_t XRangeMember = -29838;    // first x, last x
constexpr std::int16_t IntervalMember = -29836;  // signed step of x
constexpr std::int16_t PointsMember = -29835;
constexpr std::int16_t ValuesMember = -29828;    // y, float64, in the order of x
constexpr std::int16_t TwoDoublesType = 29981;
constexpr std::int16_t DoubleType = 29979;
constexpr std::int16_t OtherDoubleType = 29980;
constexpr std::int16_t Int32Type = 29995;
constexpr std::int16_t ArrayType = 29974;

[[noreturn]] void Refuse(const char* Message) { throw Exception(Message); }

void Check(bool Holds) {
    if (!Holds) Refuse(DamagedBlockFileMessage);
}

// The next block or member of In; one whose size runs past In is damage.
TSpanReader NextEntry(TSpanReader& In, std::int16_t& Id) {
    std::int32_t Size = 0;
    TSpanReader Payload;
    Check(In.ReadI16(Id) && In.ReadI32(Size) && Size >= 0);
    Check(In.ReadSpan(static_cast<std::size_t>(Size), Payload));
    return Payload;
}

// Only the text before the NUL counts; one without a NUL is the whole field.
bool HoldsOneSpectrum(const char* Description) {
    const void* Nul = std::memchr(Description, '\0', DescriptionSize);
    const std::size_t Size = Nul ? static_cast<std::size_t>(static_cast<const char*>(Nul) - Description) : DescriptionSize;
    return std::string_view(Description, Size) == OneSpectrum;
}

// The payload of the one data set block; newer files add small blocks of
// other ids after it. The whole walk comes first: a file whose blocks run
// past it is damaged, however many data sets it holds.
TSpanReader DataSet(TSpanReader& File) {
    std::optional<TSpanReader> Found;
    int Count = 0;
    while (File.Remaining() > 0) {
        std::int16_t Id = 0;
        TSpanReader Payload = NextEntry(File, Id);
        if (Id != DataSetBlock) continue;
        if (!Found) Found = Payload;
        ++Count;
    }
    if (Count != 1) Refuse(NoSingleSpectrumMessage);
    return *Found;
}

struct TMembers {
    std::optional<double> First;
    std::optional<double> Interval;
    std::optional<std::int32_t> Points;
    std::optional<TSpanReader> Values;
    bool Complete() const { return First && Interval && Points && Values; }
};

void ReadType(TSpanReader& Member, std::int16_t Expected, std::int16_t Other = 0) {
    std::int16_t Type = 0;
    Check(Member.ReadI16(Type) && (Type == Expected || (Other != 0 && Type == Other)));
}

void ReadMember(std::int16_t Id, TSpanReader& Member, TMembers& M) {
    double Value = 0;
    if (Id == XRangeMember && !M.First) {
        ReadType(Member, TwoDoublesType);
        Check(Member.ReadF64(Value));
        M.First = Value;
    } else if (Id == IntervalMember && !M.Interval) {
        ReadType(Member, DoubleType, OtherDoubleType);
        Check(Member.ReadF64(Value));
        M.Interval = Value;
    } else if (Id == PointsMember && !M.Points) {
        std::int32_t Count = 0;
        ReadType(Member, Int32Type);
        Check(Member.ReadI32(Count));
        M.Points = Count;
    } else if (Id == ValuesMember && !M.Values) {
        std::int32_t Bytes = 0;
        TSpanReader Values;
        ReadType(Member, ArrayType);
        Check(Member.ReadI32(Bytes) && Bytes >= 0 && Member.ReadSpan(static_cast<std::size_t>(Bytes), Values));
        M.Values = Values;
    }
}

// The walk stops once the four members are in: in recent files a member
// after them claims more bytes than it holds.
TMembers Members(TSpanReader DataSet) {
    TMembers M;
    while (!M.Complete()) {
        Check(DataSet.Remaining() > 0);
        std::int16_t Id = 0;
        TSpanReader Member = NextEntry(DataSet, Id);
        ReadMember(Id, Member, M);
    }
    return M;
}

// The longest finite double with six decimals: 309 digits, a sign, the point and six.
constexpr std::size_t NumberRoom = 320;
static_assert(TBlockSpectrum::LineRoom >= 2 * NumberRoom + 3);

char* PutNumber(char* At, double Value) {
    if (char* End = FastPaths::FixedSixAtOnce(At, Value)) return End;
    return std::to_chars(At, At + NumberRoom, Value, std::chars_format::fixed, 6).ptr;
}

}  // namespace

bool IsBlockFile(const std::string& Start) { return Start.compare(0, MagicSize, Magic) == 0; }

TBlockSpectrum::TBlockSpectrum(const std::string& Bytes) : TPointLines(LineRoom) {
    TSpanReader File(Bytes.data(), Bytes.size());
    Check(File.Skip(MagicSize));
    const char* Description = File.Take(DescriptionSize);
    Check(Description != nullptr);
    if (!HoldsOneSpectrum(Description)) Refuse(NoSingleSpectrumMessage);
    TMembers M = Members(DataSet(File));
    // The count must match the data before it is trusted, so that no count
    // leads to work or memory beyond what the file holds.
    const std::uint64_t Need = static_cast<std::uint64_t>(*M.Points) * sizeof(double);  // 64 bits: no wrap
    Check(*M.Points > 0 && M.Values->Remaining() == Need);
    FFirst = *M.First;
    FInterval = *M.Interval;
    FPoints = static_cast<std::size_t>(*M.Points);
    FValues = M.Values->Take(FPoints * sizeof(double));
    Check(FValues != nullptr);
    // x runs from X(0) to X(FPoints - 1) monotonically, its rounding too:
    // where both ends are finite, every x between them is.
    if (!std::isfinite(X(0)) || !std::isfinite(X(FPoints - 1)) || !std::isfinite(FInterval))
        Refuse(NotFiniteValueMessage);
    for (std::size_t I = 0; I < FPoints; ++I)
        if (!std::isfinite(Y(I))) Refuse(NotFiniteValueMessage);
    FWholeX = FastPaths::WholeSteps(FFirst, FInterval, FPoints);
    if (FWholeX) {
        FFirstWhole = static_cast<std::int64_t>(FFirst);
        FStepWhole = static_cast<std::int64_t>(FInterval);
    }
}

char* TBlockSpectrum::PutPoint(char* To, std::size_t Point) const {
    if (FWholeX)
        To = FastPaths::WholeSixAtOnce(To, FFirstWhole + static_cast<std::int64_t>(Point) * FStepWhole);
    else
        To = PutNumber(To, X(Point));
    *To++ = '\t';
    return PutNumber(To, Y(Point));
}

char* TBlockSpectrum::PutLine(char* To) {
    const TDoublePrecision AsDoubles;
    return PutPoint(To, FNext++);
}

// The count is worked on in a copy: a store through To may alias the
// members, which the loop would otherwise read again at each line.
char* TBlockSpectrum::PutLines(char* To, const char* Until) {
    const TDoublePrecision AsDoubles;
    std::size_t Next = FNext;
    const std::size_t Points = FPoints;
    while (Next < Points) {
        To = PutPoint(To, Next++);
        *To++ = '\r';
        *To++ = '\n';
        if (To >= Until) break;
    }
    FNext = Next;
    return To;
}
