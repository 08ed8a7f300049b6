#pragma once
#include "app/Options.h"

// What every mode of the program reads first, once its options are known: the resource folder
// (--resources), the game's data files in it, and the service settings (--services, else
// $TONK_SERVICES, else the folder's own services.json). Nothing reads a data file or a setting
// before this, so each of them comes from the folder the options name.
class ProgramData {
  public:
    // Chooses the resource folder and reads every data file and the service settings; each problem
    // with them is one line on standard error (in the log with --log), and the game starts all the
    // same. False, after saying why, when the game cannot start: the folder is missing, or its
    // string table cannot be read (every text of the game would be missing).
    static bool Load(const Options& options);

  private:
    static void LoadServiceSettings(const Options& options);
};
