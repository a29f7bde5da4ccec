#pragma once
// Board rules shared by the board and the level manager; signing of the requests to the maker's servers; the
// network-reachability test.
//
// GetSignWebRequestUrl adds "app_ver" (the version code), "timestamp" (epoch milliseconds) and "platform"
// ("android") where the query lacks them, orders the pairs by key (ordinal), joins them as "k=v&k=v" without
// escaping, and appends "&sign=" + the lower-case MD5 of the joined text followed directly by the service key.
// Decisions:
// - The query is URL-decoded ("%XX", "+" as a blank) before it is split; a piece without "=" is skipped and a
//   repeated key keeps its first value, each with a warning (the game's own URLs have neither).
// - The authority drops user information and the scheme's default port; a fragment is dropped; an empty path
//   is "/".
// - Numbers are written in invariant decimal form. The key is never logged.
#include <string>
#include <string_view>

namespace MainGame
{
class MahjongItem;
}

namespace GameScripts::Core::Utilities
{

class GameUtilities
{
public:
    // Points of one match; `combo` counts this match. Tutorial boards give 200 for every match.
    static int GetAddScore(bool guide, int combo);
    // The match id of a picture id: the four flowers (350..353) match as 35, the four meditations (360..363) as 36.
    static int FormatMahjongId(int id);
    // The tiles overlap when seen from above (rows and columns each at most 1 apart); layers are not compared.
    static bool IsTopItem(const MainGame::MahjongItem& item1, const MainGame::MahjongItem& item2);
    // The tiles touch edge to edge (columns exactly 2 apart, rows at most 1); layers are not compared.
    static bool IsNearbyItem(const MainGame::MahjongItem& item1, const MainGame::MahjongItem& item2);

    static std::string GetSignWebRequestUrl(const std::string& url, const std::string& key);
    static std::string GetMD5Lower(std::string_view str);
    // Any reachability the engine reports (carrier data or local network); no real connection is tested.
    static bool NetAvailable();
};

} // namespace GameScripts::Core::Utilities
