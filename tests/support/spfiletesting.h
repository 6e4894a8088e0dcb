// Answers the conversion's queries the way the window would, and counts them.
#pragma once

#include <deque>
#include <string>

#include "core/quandilp.h"

class TSpFileQueriesStub : public TSpFileQueries {
public:
    TSpFileQueriesStub(std::string AChosen, bool AComma) : Chosen(std::move(AChosen)), Comma(AComma) {}

    std::string ChosenFile() override {
        ++ChosenFileAsked;
        return Chosen;
    }
    // Answers from CommaAnswers while they last, then Comma.
    bool DecimalComma() override {
        ++CommaAsked;
        if (CommaAnswers.empty()) return Comma;
        bool Answer = CommaAnswers.front();
        CommaAnswers.pop_front();
        return Answer;
    }
    bool DecimalCommaFixed() override { return Fixed; }
    // As the window does: whole lines go through Put with their CR LF, and
    // the character rule is the window's own.
    bool TakesLineEnds() const override { return LineEnds; }
    void Put(char* To, const char* From, std::size_t Count) override {
        if (LineEnds)
            ConvertCharsAsking(To, From, Count, *this);
        else
            TSpFileQueries::Put(To, From, Count);
    }

    std::string Chosen;
    bool Comma;
    bool Fixed = false;
    bool LineEnds = false;
    std::deque<bool> CommaAnswers;
    int ChosenFileAsked = 0;
    int CommaAsked = 0;
};
