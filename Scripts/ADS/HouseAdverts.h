// Puts the house adverts behind the advertising seam for this run, with the timings of the
// settings file: their creatives from the data folder, or from the content server when one is set.
// The game binary calls it once, before the first scene.
#pragma once

void InstallHouseAdverts();
