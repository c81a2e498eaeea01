#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "economy/TimeValue.hpp"

class TimeBasedValue;

// Static configuration of the energy engine: the table of values and the storage settings.
//
// The table holds one entry, energy, with the refresh period and capacity the save store holds
// when the table is first used: minutes = getEnergyRefreshRate() (10 when never stored),
// seconds = 1, capacity = getMaxEnergyCapcity() (30). The default period is therefore 601 s.
// Later changes reach the live value only through VimtideManager's upgrade operations.
//
// The table must be built after the engine clock was first synchronised: a value constructed
// while the clock still reads 0 would store 0 as its last-added moment on a first run. The
// engine object builds it from its set-up, after the synchronisation; a first use before that
// (a getter called by a scene that has no engine object yet) reads the device clock first.
class VimtideConfig {
  public:
    VimtideConfig() = delete;

    using Table = std::map<TimeValue, std::shared_ptr<TimeBasedValue>>;

    static constexpr std::string_view AmountPrefixKey = "Amount_";
    static constexpr std::string_view LastTimeAddedPrefixKey = "LastTimeAdded_";

    // The encrypting layer's password (4 characters) and salt (8 characters): settings.
    static const std::string& Password();
    static const std::string& PasswordSalt();

    // The configuration table, built on its first use.
    static Table& StoredInfo();
    static bool IsBuilt();
    // The configured value of a type, or null (Key and Life are not configured).
    static TimeBasedValue* Find(TimeValue type);

  private:
    static std::unique_ptr<Table>& table();
    // The table belongs to one run: the next run builds it again from the store.
    static const bool forgottenWithTheRun_;
};
