/*
 * Provides stateless helpers for the tile board and for signing request URLs. On the board side,
 * UpdateMahjongLocation collects the remaining tiles with GetAllMahjongItems, tests places with
 * IsTopItem and leaves the change of the lists to SwitchMahjongItem. On the request side, a URL is
 * taken apart by Split and Authority, its query becomes a sorted map in QueryPairs, and
 * GetSignWebRequestUrl adds its own pairs, hashes the joined text and puts the URL together again.
 */
#include "GameScripts/Utilities/GameUtilities.h"

#include "Engine/Core/Application.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"
#include "GameScripts/Utilities/AppUtilities.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace GameScripts::Core::Utilities
{

namespace
{

struct UrlParts
{
    std::string scheme;
    std::string authority;
    std::string path;
    std::string query;
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A '%' without two hexadecimal digits behind it is kept as it stands: "%41+%4" becomes "A %4".
std::string UrlDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

std::string Authority(std::string_view scheme, std::string_view raw)
{
    // The last '@' ends the user information, so an earlier '@' within it does no harm.
    if (auto at = raw.rfind('@'); at != std::string_view::npos)
        raw.remove_prefix(at + 1);
    auto colon = raw.rfind(':');
    // A ']' after the last colon means the colon belongs to a bracketed IPv6 address such as
    // "[::1]" and starts no port.
    if (colon != std::string_view::npos && raw.find(']', colon) == std::string_view::npos)
    {
        std::string_view port = raw.substr(colon + 1);
        // With https, "Host:443" and "Host:" both become "host", while "Host:8080" keeps its port.
        // The scheme must already be in lower case, as Split passes it.
        if ((scheme == "https" && port == "443") || (scheme == "http" && port == "80") || port.empty())
            raw = raw.substr(0, colon);
    }
    return Lumo::CultureInfo::ToLowerInvariant(raw);
}

UrlParts Split(std::string_view url)
{
    UrlParts parts;
    if (auto hash = url.find('#'); hash != std::string_view::npos)
        url = url.substr(0, hash);
    if (auto mark = url.find('?'); mark != std::string_view::npos)
    {
        parts.query = std::string(url.substr(mark + 1));
        url = url.substr(0, mark);
    }
    if (auto sep = url.find("://"); sep != std::string_view::npos)
    {
        parts.scheme = Lumo::CultureInfo::ToLowerInvariant(url.substr(0, sep));
        url.remove_prefix(sep + 3);
    }
    const auto slash = url.find('/');
    parts.authority = Authority(parts.scheme, url.substr(0, slash));
    parts.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    return parts;
}

std::map<std::string, std::string> QueryPairs(const std::string& rawQuery)
{
    std::string query = UrlDecode(rawQuery);
    if (!query.empty() && query.front() == '?')
        query.erase(0, 1);
    std::map<std::string, std::string> pairs;
    std::string_view rest = query;
    while (!rest.empty())
    {
        const auto amp = rest.find('&');
        std::string_view piece = rest.substr(0, amp);
        // The rest moves on before the piece is examined, so the continue below cannot loop
        // forever. A trailing '&' leaves nothing to read, but the gap in "a=1&&b=2" counts as a
        // piece without '='.
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const auto eq = piece.find('=');
        if (eq == std::string_view::npos)
        {
            Lumo::Log::w("[GameUtilities] sign: a query piece without '=' is skipped");
            continue;
        }
        std::string_view value = piece.substr(eq + 1);
        // The value ends at the next '=' if there is one: "a=b=c" stores "b" under "a".
        value = value.substr(0, value.find('='));
        if (!pairs.emplace(std::string(piece.substr(0, eq)), std::string(value)).second)
            Lumo::Log::w("[GameUtilities] sign: a repeated query key keeps its first value");
    }
    return pairs;
}

} // namespace

int GameUtilities::GetAddScore(bool guide, int combo)
{
    if (guide)
        return 200;
    // The cap of 500 applies to the base points only, and the bonus comes on top. Combo 1 gives
    // 100, combo 5 gives 300 + 60 = 360, combo 10 gives 500 + 90 = 590 and combo 25 gives 500 +
    // 150 = 650.
    int points = std::min(50 * combo + 50, 500);
    if (combo == 5)
        points += 60;
    else if (combo == 10 || combo == 15 || combo == 20)
        points += 90;
    else if (combo >= 25 && combo % 5 == 0)
        points += 150;
    return points;
}

bool GameUtilities::IsTopItem(const MainGame::MahjongItem& item1, const MainGame::MahjongItem& item2)
{
    // A tile spans two grid units each way, so a distance of 1 still overlaps: (4, 4) covers part
    // of (5, 3) but not of (4, 6). A tile also overlaps itself, which UpdateMahjongLocation relies
    // on.
    return std::abs(item1.Col() - item2.Col()) <= 1 && std::abs(item1.Row() - item2.Row()) <= 1;
}

bool GameUtilities::IsNearbyItem(const MainGame::MahjongItem& item1, const MainGame::MahjongItem& item2)
{
    return std::abs(item1.Col() - item2.Col()) == 2 && std::abs(item1.Row() - item2.Row()) <= 1;
}

bool GameUtilities::CheckNeedBack(const std::vector<MainGame::Core::Game::TilePlace>& points,
                                  const MainGame::MahjongItem& item)
{
    const MainGame::Core::Game::TilePlace place{item.Row(), item.Col(), item.Layer()};
    return std::find(points.begin(), points.end(), place) != points.end();
}

std::vector<MainGame::MahjongItem*> GameUtilities::GetAllMahjongItems(const ItemMap& items)
{
    std::vector<MainGame::MahjongItem*> all;
    for (const auto& [layer, tiles] : items)
    {
        for (const auto& tile : tiles)
        {
            // Null entries and merged tiles are left out. The result holds plain pointers, not
            // Refs.
            if (tile && !tile->Merged())
                all.push_back(tile.Get());
        }
    }
    return all;
}

bool GameUtilities::UpdateMahjongLocation(ItemMap& items, const LayerMap& layers)
{
    MainGame::MahjongItem* free = nullptr;
    MainGame::MahjongItem* locked = nullptr;
    const std::vector<MainGame::MahjongItem*> all = GetAllMahjongItems(items);
    for (MainGame::MahjongItem* tile : all)
    {
        // The slot is a reference to one of the two pointers, so each keeps the first tile of its
        // kind. With exactly two tiles, both being set proves that there is one of each.
        MainGame::MahjongItem*& slot = tile->Touchable() ? free : locked;
        if (!slot)
            slot = tile;
    }
    if (all.size() != 2 || !free || !locked)
        return false;
    // Unlike GetAllMahjongItems, this list keeps merged tiles, since their places are the ones to
    // move into. It is also a separate copy, so the switch can change the map's lists.
    std::vector<MainGame::MahjongItem*> candidates;
    for (const auto& [layer, tiles] : items)
    {
        for (const auto& tile : tiles)
        {
            if (tile)
                candidates.push_back(tile.Get());
        }
    }
    // Taking the first fitting place of a random order has the odds of drawing again until a place fits, and ends.
    Lumo::CustomExtensions::SortRandom(candidates);
    for (MainGame::MahjongItem* to : candidates)
    {
        auto layer = layers.find(to->Layer());
        Engine::Transform* node = layer == layers.end() ? nullptr : layer->second.Get();
        // Moving the free tile away from the locked one is tried first; otherwise the locked tile
        // moves if the place is clear of the free one. With the locked tile at (4, 4) and the free
        // one at (4, 3), place (4, 5) overlaps only the locked tile, so the locked tile goes
        // there.
        if (!IsTopItem(*locked, *to))
        {
            SwitchMahjongItem(items, *free, *to, node);
            locked->CleanNearbyItems();
        }
        else if (!IsTopItem(*free, *to))
            SwitchMahjongItem(items, *locked, *to, node);
        else
            continue;
        locked->UpdateBlockState();
        free->UpdateBlockState();
        return true;
    }
    return false;
}

void GameUtilities::SwitchMahjongItem(ItemMap& items, MainGame::MahjongItem& item, MainGame::MahjongItem& to,
                                      Engine::Transform* layer)
{
    // Removes a tile from one layer's list by identity, not by place; a layer missing from the map
    // is ignored.
    auto without = [&items](int key, const MainGame::MahjongItem& tile)
    {
        auto list = items.find(key);
        if (list == items.end())
            return;
        std::erase_if(list->second,
                      [&tile](const Engine::Ref<MainGame::MahjongItem>& entry) { return entry.Get() == &tile; });
    };
    // The item must leave its old list before CopyMahjong can change the layer by which that list
    // is found.
    without(item.Layer(), item);
    item.CopyMahjong(to);
    without(to.Layer(), to);
    items[to.Layer()].push_back(&item);
    if (layer)
        item.transform()->SetParent(layer, true);
}

int GameUtilities::FormatMahjongId(int id)
{
    // The higher range is tested first, because ids from 360 up would also pass the test for 350.
    if (id >= 360)
        return 36;
    if (id >= 350)
        return 35;
    return id;
}

std::string GameUtilities::GetSignWebRequestUrl(const std::string& url, const std::string& key)
{
    const UrlParts parts = Split(url);
    std::map<std::string, std::string> pairs = QueryPairs(parts.query);
    // try_emplace leaves a pair from the URL's own query in place, so a caller can fix the
    // timestamp, for example.
    pairs.try_emplace("app_ver", std::to_string(AppUtilities::GetAppVersionCode()));
    pairs.try_emplace("timestamp", std::to_string(TimeUtilities::CurrentTimeMillis()));
    pairs.try_emplace("platform", "android");
    std::string joined;
    for (const auto& [name, value] : pairs)
    {
        if (!joined.empty())
            joined += '&';
        joined += name;
        joined += '=';
        joined += value;
    }
    // The sign covers the joined pairs and the key, not the scheme, host or path. The map's order
    // makes it independent of the order in the query: "id" lands between "app_ver" and "platform".
    const std::string sign = GetMD5Lower(joined + key);
    return parts.scheme + "://" + parts.authority + parts.path + "?" + joined + "&sign=" + sign;
}

std::string GameUtilities::GetMD5Lower(std::string_view str)
{
    // Lower-casing here makes the sign independent of the letter case in which Md532 writes its
    // digits.
    return Lumo::CultureInfo::ToLowerInvariant(Lumo::EncryptUtil::Md532(str));
}

bool GameUtilities::NetAvailable()
{
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

} // namespace GameScripts::Core::Utilities
