// The CSV writer: a spectrum's lines into the output file through the
// character rule, TAB becoming ";" and, with the decimal comma, "." ",".
#pragma once

#include <cstddef>

#include "core/linesink.h"
#include "core/textfiles.h"

// The character rule, with the option of the whole conversion: one pass,
// many bytes at a time where the processor can.
class TCharRule final : public TTextPutter {
public:
    explicit TCharRule(bool DecimalComma) : FDot(DecimalComma ? ',' : '.') {}
    void Put(char* To, const char* From, std::size_t Count) override;

private:
    const char FDot;
};

// Out must be open for writing; its failures stay pending, as the sink says.
class TCsvWriter final : public TLineSink {
public:
    TCsvWriter(TTextFile& Out, bool DecimalComma) : FOut(Out), FRule(DecimalComma) {}
    bool Put(const char*& Data, std::size_t Count) override { return PutText(FOut, Data, Count, FRule); }
    bool PutLineEnd() override { return ::PutLineEnd(FOut); }
    bool LineByLine() const override { return FOut.LineFlush; }

private:
    TTextFile& FOut;
    TCharRule FRule;
};
