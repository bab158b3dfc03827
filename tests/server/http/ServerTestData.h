#pragma once
// The small data set the kit-server process tests import, and the creatives beside it.
//
// 1042 is the game: flags set on Google, none on Apple, no Amazon or UDP record; it promotes
// 2001 and 2002. 2001 has promo messages and creatives and answers the region lookup with
// true; 2002 has creatives but no messages;
// 3000 promotes only 2002, so it has games without messages; 4000 has no banners, ids,
// placements or promoted games.
//
// The analytics collector's keys: 2001 on Google collects (game key and secret); 1042 on Apple
// has a game key without a secret, so its collection is off.

#include <string>

namespace server_test {

inline constexpr const char* kGameSignature = "sig-1042-Xq7vLm";
inline constexpr const char* kOtherSignature = "sig-2001-Pw3kTz";
inline constexpr const char* kCollectingGameKey = "ga-google-2001";
inline constexpr const char* kCollectingSecret = "gs-2001-Lq9vTz";
inline constexpr const char* kSwitchedOffGameKey = "ga-apple-1042";

inline const std::string& TestDataFile() {
    static const std::string text = R"json({
  "Region": { "InEEA": false },
  "Projects": [
    {
      "ProjectId": 1042, "Name": "Cellblock Shift", "Signature": "sig-1042-Xq7vLm",
      "Brand": "Quorlane", "Category": "Simulation",
      "Platforms": {
        "Google": {
          "StoreLink": "https://store.example/google/cellblock-shift",
          "TestAds": true, "ShowAds": false, "ShowCrossPromo": true, "EnableLog": false,
          "CampaignType": 2, "CampaignOverride": -1,
          "Placements": [
            { "Placement": "LevelComplete", "PlacementType": "Both", "Use": 1 },
            { "Placement": "LevelFailed", "PlacementType": "Network", "Use": 0 },
            { "Placement": "MainMenu", "PlacementType": "CrossPromo", "Use": 1 }
          ],
          "Banner": { "BannerSize": 4, "BannerPosition": 2, "AdTimer": 30 },
          "AdIds": { "ISKey": "is-google-1042" }
        },
        "Apple": {
          "StoreLink": "https://store.example/apple/cellblock-shift",
          "Banner": { "BannerSize": 1, "BannerPosition": 1, "AdTimer": 12.5 },
          "AdIds": { "ISKey": "is-apple-1042", "GAGameKey": "ga-apple-1042" }
        }
      },
      "Promotes": [ 2001, 2002 ]
    },
    {
      "ProjectId": 2001, "Name": "Mossbrook Ferry", "Signature": "sig-2001-Pw3kTz",
      "Brand": "Vessimo", "Category": "Puzzle", "InEEA": true,
      "Platforms": {
        "Google": {
          "StoreLink": "https://store.example/google/mossbrook-ferry",
          "AdIds": { "GAGameKey": "ga-google-2001", "GASecretKey": "gs-2001-Lq9vTz" }
        },
        "Apple": { "StoreLink": "https://store.example/apple/mossbrook-ferry" }
      },
      "PromoMessages": [ "Steer the morning ferry", "Dock on time" ],
      "Creatives": [
        { "AdType": 1, "FileLink": "2001/icon.png" },
        { "AdType": 4, "FileLink": "2001/clip.mp4" }
      ]
    },
    {
      "ProjectId": 2002, "Name": "Lantern Keep", "Signature": "sig-2002-Hn8dQe",
      "Brand": "Tarnwick", "Category": "Casual",
      "Platforms": { "Google": { "StoreLink": "https://store.example/google/lantern-keep" } },
      "Creatives": [ { "AdType": 2, "FileLink": "2002/big.webm" } ]
    },
    {
      "ProjectId": 3000, "Name": "Tally Ho", "Signature": "sig-3000-Rc5mYb",
      "Brand": "Brindlemoor", "Category": "Card",
      "Platforms": { "UDP": { "StoreLink": "https://store.example/udp/tally-ho" } },
      "Promotes": [ 2002 ]
    },
    {
      "ProjectId": 4000, "Name": "Quiet One", "Signature": "sig-4000-Zt2wNa",
      "Brand": "Quorlane", "Category": "Word",
      "Platforms": { "Amazon": { "StoreLink": "https://store.example/amazon/quiet-one" } }
    }
  ]
})json";
    return text;
}

}  // namespace server_test
