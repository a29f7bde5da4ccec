/*
 * Plain records: a config holds schedule entries and two message lists whose items point to an
 * entry by its id. The Set methods append and do not replace, and none checks that ids are unique
 * or that a message's entry exists.
 */
#pragma once
// The game's records of the notification plug-in's configuration ("notification_config"). The game hands the
// configuration text to the plug-in unread; these records describe its schema.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <string>
#include <vector>

namespace Kelvo::Notification
{

struct NotificationInfo
{
    int id = 0;
    int hour = 0;
    int minute = 0;
    bool loop = false;
    bool supportFullScreen = false;
    std::string sendEvent;
    std::string clickEvent;

    LUMO_JSON_FIELDS(id, hour, minute, loop, supportFullScreen, sendEvent, clickEvent)
};

struct NotificationMessageContent
{
    std::string language;
    std::string title;
    std::string message;

    LUMO_JSON_FIELDS(language, title, message)
};

// The two numbers are separate: a message for the entry with id 7 has `notification` 7, whatever
// its own `id` is.
struct NotificationMessage
{
    int notification = 0; // the id of its NotificationInfo
    int id = 0;
    std::vector<NotificationMessageContent> contents;

    LUMO_JSON_FIELDS(notification, id, contents)
};

struct NotificationConfig
{
    std::vector<NotificationInfo> notifications;
    std::vector<NotificationMessage> messages;
    std::vector<NotificationMessage> fullscreen;

    void SetNotificationInfo(int id, int hour, int minute, bool loop, bool supportFullScreen)
    {
        // Filled by position, so this list must follow the declared field order; swapping hour and
        // minute there would still compile. Both event names stay empty.
        notifications.push_back({id, hour, minute, loop, supportFullScreen, "", ""});
    }
    void SetNotificationInfos(const std::vector<NotificationInfo>& list)
    {
        // `list` must not be `notifications` itself, since insert does not allow iterators into
        // its own vector.
        notifications.insert(notifications.end(), list.begin(), list.end());
    }
    void SetNotificationMessage(const NotificationMessage& message) { messages.push_back(message); }
    void SetNotificationMessages(const std::vector<NotificationMessage>& list)
    {
        messages.insert(messages.end(), list.begin(), list.end());
    }
    void SetFullscreenMessage(const NotificationMessage& message) { fullscreen.push_back(message); }
    void SetFullscreenMessages(const std::vector<NotificationMessage>& list)
    {
        fullscreen.insert(fullscreen.end(), list.begin(), list.end());
    }

    LUMO_JSON_FIELDS(notifications, messages, fullscreen)
};

} // namespace Kelvo::Notification
