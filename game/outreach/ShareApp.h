#pragma once
#include <string>

#include "engine/core/Component.h"

// The share control: a short invitation in the player's language, a line break and the store link.
// On the desktop the text goes to the clipboard (the phone's send sheet has no counterpart there)
// and a toast says so.
class ShareApp : public engine::Component {
  public:
    static constexpr const char* kCopiedToastKey = "share_copied";
    static constexpr const char* kFailedToastKey = "share_failed";

    std::string en = "To Play Zarvel Game on Your Own Phone, Download Now  Zarvel!";
    std::string hi = "अपने फ़ोन में Zarvel खेल खेलने के लिए अभी डाउनलोड कीजिये Zarvel!";
    std::string gu = "હવે તમારા ફોન પર Zarvel રમત રમવા માટે અત્યારે જ ડાઉનલોડ કરો Zarvel!";
    std::string subject = "Zarvel";

    // Shares the text.
    void shareText();
    // The text for the stored language ("English", "Hindi", "Gujarati"; English for anything
    // else), a line break and PLAYSTORELINK.
    std::string getShreText() const;
};
