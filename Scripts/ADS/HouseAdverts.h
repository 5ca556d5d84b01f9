// Puts the house adverts behind the advertising seam for this run, with the timings of the
// settings file: their creatives from the data folder, or from the content server when one is set.
// The game binary calls it once, before the first scene, and keeps what it returns until it ends.
#pragma once

// Takes the adverts away again when it goes: their download thread must be done before the
// process's exit handlers tear down the libraries it uses.
class HouseAdvertsRun {
public:
    HouseAdvertsRun() = default;
    ~HouseAdvertsRun();
    HouseAdvertsRun(const HouseAdvertsRun&) = delete;
    HouseAdvertsRun& operator=(const HouseAdvertsRun&) = delete;
};

[[nodiscard]] HouseAdvertsRun InstallHouseAdverts();
