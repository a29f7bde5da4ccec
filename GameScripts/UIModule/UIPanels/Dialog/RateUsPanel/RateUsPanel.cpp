/*
 * Runs the rating dialog from the first star to the hand-over to the success screen. A star click
 * stores the pick in _star and starts UpdateContent, which grows the card once and then shows the
 * text and face for the pick. Submit and close both pass through TryCommit, so just one of them
 * ends the dialog. The two scores from the opening arguments are not used here; they are held and
 * passed on to SucceedPanel.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"

#include "Engine/Tween/TweenShortcuts.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Manager/RateUsMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

void RateUsPanel::AutoUIInit()
{
    BaseDialogPanel::AutoUIInit();
    Title = BindChild<Lumo::MyTMP>(*this, "Content/+Title");
    Close = BindChild<MyButton>(*this, "Content/+Close");
    Message_MyTMP = BindChild<Lumo::MyTMP>(*this, "Content/Content/+Message");
    Emoji = BindChild<Engine::Image>(*this, "Content/Content/+Message/+Emoji");
    Submit = BindChild<MyButton>(*this, "Content/+Submit");
}

void RateUsPanel::OnPanelOpen(const Engine::Args& args)
{
    BaseDialogPanel::OnPanelOpen(args);
    // Argument 0 is the best score and argument 1 the score just reached, each 0 when missing;
    // OpenSucceed passes them on in the same order.
    _maxScore = args.Get<int>(0, 0);
    _score = args.Get<int>(1, 0);
    _showed = false;
    // Ordered from one star to five, because UpdateContent looks the text up with _star - 1: three
    // stars give index 2, "Review_NotBad". Star ids must therefore stay within 1 to 5.
    _keys = {"Review_Disappointing", "Review_Bad", "Review_NotBad", "Review_Good", "Review_Awesome"};
    // Submit stays locked until the first pick has grown the card, so OnSubmitClick cannot run
    // from a tap while _star is still 0.
    if (Submit)
        Submit->SetInteractable(false);
    if (Message_MyTMP)
        Message_MyTMP->gameObject()->SetActive(false);
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
    if (Submit)
        Submit->AddListener([this] { OnSubmitClick(); });
    for (const Engine::Ref<RateUsStar>& item : stars)
        if (item)
            item->OnRateUsStarClick += Engine::Delegate<void(int)>::Bind(this, &RateUsPanel::OnRateUsStarClick);

    constexpr bool encrypt = Constants::EncryptionPrefs;
    // Counts this showing too: a stored 0 becomes 1 and is reported as the first, a stored 1
    // becomes 2 and is the second.
    _count = CPlayerPrefs::GetInt(Constants::KEY_USER_RATE_US_COUNT, 0, encrypt) + 1;
    CPlayerPrefs::SetInt(Constants::KEY_USER_RATE_US_COUNT, _count, encrypt);
    EventHelper::LogEvent("Review_Pop_Show", "showtime", _count);
    if (_count == 1)
        EventHelper::LogEvent("Review_Pop_Show_First");
    else if (_count == 2)
        EventHelper::LogEvent("Review_Pop_Show_Second");
}

void RateUsPanel::OnRateUsStarClick(int id)
{
    if (committed())
        return;
    _star = id;
    UpdateContent().Forget();
    for (const Engine::Ref<RateUsStar>& item : stars)
        if (item)
            item->UpdateStar(id);
    EventHelper::LogEvent("Review_Pop_Star", "star", id);
}

// Later picks skip the growth and only change text and face. A pick made while the card still
// grows is not lost, since _star is read after the wait.
Engine::Task<> RateUsPanel::UpdateContent()
{
    if (!_showed)
    {
        if (background)
            Engine::DoSizeDelta(background->rectTransform(), kBackgroundSize, kGrowSeconds);
        if (content)
        {
            Engine::Task<> grown = Engine::DoSizeDelta(content->rectTransform(), kContentSize, kGrowSeconds).ToTask();
            co_await grown;
        }
        if (Submit)
        {
            Submit->SetInteractable(true);
            if (Engine::Image* face = Submit->gameObject()->GetComponent<Engine::Image>())
                face->SetGrey(false);
        }
        _showed = true;
    }
    if (Message_MyTMP)
    {
        Message_MyTMP->gameObject()->SetActive(true);
        Message_MyTMP->SetText(Lumo::I18NMgr::S()->GetCurrentLanguageStr(_keys[_star - 1]));
    }
    // With fewer sprites than stars, the face keeps its former picture.
    if (Emoji && _star - 1 < static_cast<int>(emojis.size()))
        Emoji->SetSprite(emojis[_star - 1].Get());
}

void RateUsPanel::OnSubmitClick()
{
    if (!TryCommit())
        return;
    constexpr bool encrypt = Constants::EncryptionPrefs;
    const int submits = CPlayerPrefs::GetInt(Constants::KEY_USER_RATE_US_SUBMIT_COUNT, 0, encrypt) + 1;
    CPlayerPrefs::SetInt(Constants::KEY_USER_RATE_US_SUBMIT_COUNT, submits, encrypt);
    EventHelper::LogEvent("Review_Pop_Submit",
                          MakeEventArgs({{"star", _star}, {"showtime", _count}, {"subtime", submits}}));
    // Only five stars start the review flow and store the flag; lower picks are just counted and
    // reported.
    if (_star == 5)
    {
        RateUsMgr::S()->ShowRateUs();
        CPlayerPrefs::SetBool(Constants::KEY_USER_RATE_US, true, encrypt);
        EventHelper::LogEvent("Review_Pop_5Star_Submit");
    }
    CloseSelfPanel();
    OpenSucceed();
}

void RateUsPanel::OnCloseClick()
{
    if (!TryCommit())
        return;
    CloseSelfPanel();
    OpenSucceed();
    EventHelper::LogEvent("Review_Pop_Close");
}

void RateUsPanel::OpenSucceed() const
{
    Lumo::UIMgr::S()->OpenPanel<SucceedPanel>(Engine::Args(_maxScore, _score));
}

} // namespace MainGame
