#pragma once

// The looks the player has chosen, as the drawing code reads them within a run: the card picture
// holder of each table copies the stored choices into these when it is made, and the theme shop
// writes them when the player chooses. The stored choices (UserPrefs) are what survives the run.
class ChosenLooks {
  public:
    static inline int cardFace = 0;
    static inline int cardBack = 0;
    static inline int background = 0;
};
