#pragma once
// One level scene: a background picture with a title and a text, shown for the band of levels (lv, to]. Saved as
// JSON under "user_scene_info" and read from the scene lists, members in this order.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <string>

struct SceneInfo
{
    int id = 0;
    int index = 0;
    int lv = 0;
    int to = 0;
    std::string sc;
    std::string title;
    std::string content;
    std::string title_key;
    std::string content_key;

    LUMO_JSON_FIELDS(id, index, lv, to, sc, title, content, title_key, content_key)
};
