/*
 * Checks that a spin record survives being written as text and parsed back, and that Parse gives
 * no value for damaged text. The first test compares whole records, then reads a text without the
 * later fields. The second starts from a text known to parse and tries broken variants of it.
 */
#include <gtest/gtest.h>

#include "core/SpinRecord.h"

namespace Vexo {
namespace {

TEST(SpinRecord, ReadsBackWhatItWrites) {
    SpinRecord record;
    record.stage = SpinRecord::Stage::JackpotPaid;
    record.freeSpin = true;
    record.bet = 6000000000; // a total bet past the int range
    record.lineBet = 1000;
    record.lines = 3;
    record.jackpot = 1003;
    record.stops = {4, 0, 11};
    const std::optional<SpinRecord> read = SpinRecord::Parse(record.ToString());
    ASSERT_TRUE(read.has_value()) << record.ToString();
    EXPECT_EQ(*read, record);
    // Stages are ordered: JackpotPaid counts as having reached JackpotsGrown but not yet
    // CoinsPaid.
    EXPECT_TRUE(read->Reached(SpinRecord::Stage::JackpotsGrown));
    EXPECT_FALSE(read->Reached(SpinRecord::Stage::CoinsPaid));

    // The win's events and the chest games they still owe; a record from before them reads as none.
    record.stage = SpinRecord::Stage::ProgressAdded;
    record.events = 2;
    record.chests = {"mod_line_event_Bonus_x5", "ShowChestMiniGame"};
    const std::optional<SpinRecord> withEvents = SpinRecord::Parse(record.ToString());
    ASSERT_TRUE(withEvents.has_value()) << record.ToString();
    EXPECT_EQ(*withEvents, record);
    // This text has no events or chests fields, which must read as 0 and an empty list rather than
    // cause a refusal.
    const std::optional<SpinRecord> older =
        SpinRecord::Parse("stage=4 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7");
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->events, 0);
    EXPECT_TRUE(older->chests.empty());
}

// A damaged record is refused whole rather than finished on made-up values.
TEST(SpinRecord, RefusesAnythingButAWholeRecord) {
    const std::string good = "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7";
    // The refusals below mean something only if the text they are derived from is itself accepted.
    ASSERT_TRUE(SpinRecord::Parse(good).has_value());
    // Apart from the empty text, these vary the good record by a missing, repeated, unknown or
    // malformed field. The twenty-digit bet exceeds 64 bits, and the last entries show that chest
    // names may be neither empty nor contain a semicolon.
    for (const char* text : {
             "",
             "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0",                  // no stops
             "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7 bet=1", // twice
             "stage=9 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7",      // no such stage
             "stage=1 free=2 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7",
             "stage=1 free=0 bet=-5 lineBet=1000 lines=3 jackpot=0 stops=4,0,7",
             "stage=1 free=0 bet=3000 lineBet=0 lines=3 jackpot=0 stops=4,0,7",
             "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,-1,7",
             "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,,7",
             "stage=1 free=0 bet=3000x lineBet=1000 lines=3 jackpot=0 stops=4,0,7",
             "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7 extra=1",
             "stage=1 free=0 bet=99999999999999999999 lineBet=1000 lines=3 jackpot=0 stops=4,0,7",
             "stage=5 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7 events=-1",
             "stage=5 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7 events=1 chests=a,,b",
             "stage=5 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7 events=1 chests=a;b",
         })
        EXPECT_FALSE(SpinRecord::Parse(text).has_value()) << text;
}

} // namespace
} // namespace Vexo
