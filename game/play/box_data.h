// BoxData: the saved record of the boxes ("BoxManager"): one string per box. Every write also
// keeps the text of the write before it under a serial, so that a level record written before
// the last box write (the process ended between the two files) finds the boxes it belongs to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct BoxData {
    std::vector<std::string> boxStateInfo;
    std::int64_t settleSerial = 0;
    std::vector<std::string> prevBoxStateInfo;  // the boxes of settleSerial - 1

    std::string ToJson() const;
    static BoxData FromJson(const std::string& json);
    // The boxes that belong with a level record of levelSerial.
    const std::vector<std::string>& StateFor(std::int64_t levelSerial) const {
        return levelSerial + 1 == settleSerial ? prevBoxStateInfo : boxStateInfo;
    }
};

}  // namespace game
