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
#include "Engine/Core/Ref.h"
#include "GameScripts/Game/BoardSnapshot.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Transform;
}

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

    using ItemMap = Lumo::IntMap<std::vector<Engine::Ref<MainGame::MahjongItem>>>;
    using LayerMap = Lumo::IntMap<Engine::Ref<Engine::Transform>>;
    // Whether the tile's place is one of the points.
    static bool CheckNeedBack(const std::vector<MainGame::Core::Game::TilePlace>& points,
                              const MainGame::MahjongItem& item);
    // Every unmatched tile, in map and list order.
    static std::vector<MainGame::MahjongItem*> GetAllMahjongItems(const ItemMap& items);
    // The two-tile move: of the last two tiles, one covering the other, one moves into the place of a tile (a
    // matched one, as both overlap themselves and each other) that overlaps neither, so that both are free. The
    // place is drawn with the engine's generator among those that fit; false when none does (or when the board does
    // not hold exactly one free and one locked tile), and nothing moves.
    static bool UpdateMahjongLocation(ItemMap& items, const LayerMap& layers);
    // Moves `item` into the grid place of `to`, which leaves the board's lists; `item` joins the layer object
    // `layer` and keeps its screen place until it is animated there.
    static void SwitchMahjongItem(ItemMap& items, MainGame::MahjongItem& item, MainGame::MahjongItem& to,
                                  Engine::Transform* layer);

    static std::string GetSignWebRequestUrl(const std::string& url, const std::string& key);
    static std::string GetMD5Lower(std::string_view str);
    // Any reachability the engine reports (carrier data or local network); no real connection is tested.
    static bool NetAvailable();
};

} // namespace GameScripts::Core::Utilities
