#include "app/Gallery.h"

#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/StartLanguage.h"
#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "data/UserLoginAward.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/event/EventDispatcher.h"
#include "platform/render/Label.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/store/KeyValueStore.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomButton.h"
#include "ui/CustomCloseWindow.h"
#include "ui/CustomGridCell.h"
#include "ui/CustomLoginAwardGiftBagWin.h"
#include "ui/CustomPanel.h"
#include "ui/CustomProgressBar.h"
#include "ui/DiversityGiftBagWin.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "ui/GuideGiftBagWin.h"
#include "ui/GuideItemPanel.h"
#include "ui/MessageWin1.h"
#include "ui/MoneyPanel.h"
#include "ui/OverbalanceBagWin.h"
#include "ui/PayWin.h"
#include "ui/SystemMessageWin.h"
#include "ui/TiLiWin.h"
#include "ui/TimerLabel.h"
#include "ui/UIManager.h"

namespace ld {
namespace {

// The login-award window's frame: a plain window with a picture of its own.
class FramedWindow : public CustomWindow {
public:
    static RefPtr<FramedWindow> create(const char* file) {
        RefPtr<FramedWindow> w(new FramedWindow());
        return w->initFileName(file) ? w : nullptr;
    }

private:
    FramedWindow() = default;
};

void caption(Node* board, const std::string& text, float x, float y) {
    auto label = Label::createWithSystemFont(text, "Arial", 16);
    label->setAnchorPoint({0, 0});
    label->setPosition(x, y);
    label->setColor({255, 255, 255});
    board->addChild(label.get(), 10);
}

// Windows centre themselves when they join the screen; the board puts them back.
void placeWindow(Node* board, CustomWindow* w, int width, int height, int title, float x, float y,
                 const std::string& name) {
    if (!w) {
        Log::error("gallery: " + name + " could not be built");
        return;
    }
    w->setWinSize(width, height);
    w->setTilet(title);
    board->addChild(w);
    w->setPosition(x, y);
    caption(board, name + " " + std::to_string(width) + " x " + std::to_string(height),
            x - static_cast<float>(width) / 2, y - static_cast<float>(height) / 2 - 22);
}

template <class T>
void place(Node* board, const RefPtr<T>& node, float x, float y, const std::string& name) {
    if (!node) {
        Log::error("gallery: " + name + " could not be built");
        return;
    }
    node->setPosition(x, y);
    board->addChild(node.get());
}

RefPtr<BitmapNumLabel> digits(const char* font, int w, int h, const char* text) {
    auto label = BitmapNumLabel::create();
    label->setFontSize(w, h);
    label->setFontName(font);
    label->setNumber(text);
    return label;
}

RefPtr<CustomButton> button(RefPtr<CustomButton> b, int w, int h, int text, int icon) {
    if (b) {
        b->setSize(w, h);
        b->setTitleIcon(text, icon);
    }
    return b;
}

void loadDigitFonts() {
    for (const char* font : {"golden", "green", "yellow"}) {
        std::string plist = std::string("ui/number/") + font + ".plist";
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist)) {
            Log::warning("gallery: the digit font " + plist + " is missing");
        }
    }
}

// One window of a window page: what it is, the screen it opens over, and how the game
// builds it (with the id it opens under, 0 for none).
struct WindowShot {
    std::string caption;
    const char* backdrop;
    int id;
    std::function<RefPtr<CustomWindow>()> build;
};

constexpr const char* kRunBack = "map/mapBack/back1_0.jpg";
constexpr const char* kMenuBack = "ui/back/00000.jpg";

template <class W>
RefPtr<CustomWindow> plain() {
    return W::create();
}

RefPtr<CustomWindow> payWin(int bundle) {
    RefPtr<PayWin> w = PayWin::create();
    if (w) {
        w->setData(bundle);
    }
    return w;
}

RefPtr<CustomWindow> diversity(int variant) {
    RefPtr<DiversityGiftBagWin> w = DiversityGiftBagWin::create();
    if (w && variant > 0) {
        w->initData(variant);
    }
    return w;
}

const std::vector<std::vector<WindowShot>>& windowBoards() {
    static const std::vector<std::vector<WindowShot>> pages = {
        {
            {"SystemMessageWin 6: supply", kRunBack, SystemMessageWin::kSupply,
             plain<SystemMessageWin>},
            {"SystemMessageWin 7: pause", kRunBack, SystemMessageWin::kPause,
             plain<SystemMessageWin>},
            {"SystemMessageWin 8: revive", kRunBack, SystemMessageWin::kRevive,
             plain<SystemMessageWin>},
            {"GuideGiftBagWin 5: newcomer", kRunBack, 0, plain<GuideGiftBagWin>},
        },
        {
            {"GuideGiftBagWin 1: shield", kRunBack, 0, plain<GuideGiftBagWin>},
            {"GuideGiftBagWin 2: items", kRunBack, 0, plain<GuideGiftBagWin>},
            {"GuideGiftBagWin 3: enhanced items", kRunBack, 0, plain<GuideGiftBagWin>},
            {"GuideGiftBagWin 4: firecrackers", kRunBack, 0, plain<GuideGiftBagWin>},
        },
        {
            {"TiLiWin 17", kMenuBack, TiLiWin::kWinId, plain<TiLiWin>},
            {"TiLiWin 17: refilled", kMenuBack, TiLiWin::kWinId,
             [] {
                 RefPtr<TiLiWin> w = TiLiWin::create();
                 if (w) {
                     w->onTiLiFillEventHandler();
                 }
                 return RefPtr<CustomWindow>(w);
             }},
            {"GetRedPacketWin 19", kMenuBack, GetRedPacketWin::kWinId, plain<GetRedPacketWin>},
            {"MessageWin1", kMenuBack, 0,
             [] {
                 RefPtr<MessageWin1> w = MessageWin1::create();
                 if (w) {
                     w->setData("无限模式要通过闯关模式第十关才可开启哦");
                 }
                 return RefPtr<CustomWindow>(w);
             }},
        },
        {
            {"OverbalanceBagWin 20", kMenuBack, OverbalanceBagWin::kWinId,
             plain<OverbalanceBagWin>},
            {"DiversityGiftBagWin 21: no data", kMenuBack, DiversityGiftBagWin::kWinId,
             [] { return diversity(0); }},
            {"DiversityGiftBagWin 21: variant 1", kMenuBack, DiversityGiftBagWin::kWinId,
             [] { return diversity(1); }},
            {"DiversityGiftBagWin 21: variant 2", kMenuBack, DiversityGiftBagWin::kWinId,
             [] { return diversity(2); }},
        },
        {
            {"PayWin 11", kMenuBack, 0, [] { return payWin(11); }},
            {"PayWin 12", kMenuBack, 0, [] { return payWin(12); }},
            {"PayWin 13", kMenuBack, 0, [] { return payWin(13); }},
            {"PayWin 14", kMenuBack, 0, [] { return payWin(14); }},
        },
    };
    return pages;
}

// The gift number is the caption's: "GuideGiftBagWin 3: …".
int giftOf(const std::string& caption) {
    const std::string prefix = "GuideGiftBagWin ";
    return caption.rfind(prefix, 0) == 0 ? caption[prefix.size()] - '0' : 0;
}

void placeShot(Node* board, const WindowShot& shot, float x, float y) {
    auto screen = Node::create();
    screen->setPosition(x, y);
    screen->setContentSize({800, 480});
    board->addChild(screen.get());
    if (RefPtr<Sprite> back = Sprite::create(shot.backdrop)) {
        back->setAnchorPoint({0, 0});
        screen->addChild(back.get());
    }
    screen->addChild(LayerColor::create({0, 0, 0, 200}, 800, 480).get());
    RefPtr<CustomWindow> w = shot.build();
    if (!w) {
        Log::error("gallery: " + shot.caption + " could not be built");
        return;
    }
    w->setWinId(shot.id);
    screen->addChild(w.get());
    if (auto* gift = dynamic_cast<GuideGiftBagWin*>(w.get())) {
        gift->setGiftType(giftOf(shot.caption));
    }
    caption(screen.get(), shot.caption, 12, 452);
}

bool buildWindowBoard(Scene* scene, const std::vector<WindowShot>& shots) {
    Size visible = Director::getInstance()->getVisibleSize();
    auto board = Node::create();
    board->setScale(visible.width / Gallery::kBoardWidth);
    scene->addChild(board.get());
    UIManager::initialize(scene);
    const Vec2 corners[] = {{0, 480}, {800, 480}, {0, 0}, {800, 0}};
    for (size_t i = 0; i < shots.size() && i < 4; ++i) {
        placeShot(board.get(), shots[i], corners[i].x, corners[i].y);
    }
    return true;
}

// A working window page: the window opened by its id on a sample profile, and what else the
// page shows over it.
struct WorkingPage {
    int window;
    void (*profile)();     // written before the day check
    void (*afterCheck)();  // written after it (the check zeroes the day's counters)
    bool (*extra)();       // a second-layer window over it
};

void noProfile() {}

// A week with two days claimed and the third waiting.
void loginWeek() {
    for (int day = 1; day <= 7; ++day) {
        UserData::saveLoginAwardProgress(day, day <= 2 ? 2 : 0);
        UserData::saveLoginAwardDate(day, day <= 2 ? "2000010" + std::to_string(day) : "");
    }
}

void fourScores() {
    const int scores[4] = {12880, 9420, 5310, 870};
    UserData::saveRankListData(scores);
}

void soundOff() {
    UserData::saveMusic(true);
    UserData::saveSound(false);
    UserData::saveControl(true);
}

// Twelve levels finished, 1000 red packets, full stamina, nothing bought yet.
void routeProgress() {
    UserData::saveAccomplishLevelCount(12);
    UserData::saveRedBag(1000);
    UserData::saveRoleTiLi(50);
    UserData::saveBuyMagnet(false);
    UserData::saveBuyShield(false);
    UserData::saveBuyRedBagDouble(false);
    Role::getInstance()->initBuyData();
}

void questUnderWay() {
    UserData::saveToDayDistanceCount(96);
}

// The gift window of day 5, as its cell opens it.
bool dayFiveGift() {
    auto gift = CustomLoginAwardGiftBagWin::create();
    if (!gift || !GameData::pUserLoginAwardMgr) {
        return false;
    }
    gift->setData(GameData::pUserLoginAwardMgr->getUserLoginAwardById(5));
    return UIManager::showSecond(gift.get());
}

const std::vector<WorkingPage>& workingPages() {
    static const std::vector<WorkingPage> pages = {
        {18, noProfile, questUnderWay, nullptr}, {16, loginWeek, noProfile, nullptr},
        {16, loginWeek, noProfile, dayFiveGift}, {1, fourScores, noProfile, nullptr},
        {2, soundOff, noProfile, nullptr},       {22, routeProgress, noProfile, nullptr},
        {15, routeProgress, noProfile, nullptr},
    };
    return pages;
}

int boardCount() {
    return 1 + static_cast<int>(windowBoards().size());
}

bool buildWorkingPage(Scene* scene, const WorkingPage& page) {
    if (!GameData::pStdQuestProvider) {
        if (auto tables = ResourceLoader::LoaderRes(); !tables) {
            Log::error("gallery: the tables do not load: " + tables.error().text());
            return false;
        }
    }
    loadDigitFonts();
    auto back = Sprite::create("ui/back/00000.jpg");
    if (back) {
        back->setAnchorPoint({0, 0});
        scene->addChild(back.get());
    }
    UIManager::initialize(scene);
    page.profile();
    GameData::initModels();
    page.afterCheck();
    if (!GameNavigator::showWin(page.window)) {
        Log::error("gallery: window " + std::to_string(page.window) + " does not open");
        return false;
    }
    return !page.extra || page.extra();
}

// Keys turn the pages.
void listenForPages(Gallery& gallery, void (Gallery::*turn)(int), const int& current) {
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&gallery, turn, &current](std::string_view key) {
        if (key == "right" || key == "space") {
            (gallery.*turn)(current + 1);
        } else if (key == "left") {
            (gallery.*turn)(current - 1);
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys.get(), 1);
}

// On the window boards touches stop at the glass: the windows there are pictures.
void addGlass() {
    auto glass = EventListenerTouchOneByOne::create();
    glass->setSwallowTouches(true);
    glass->onTouchBegan = [](const Touch&) {
        Scene* running = Director::getInstance()->getRunningScene();
        return running && running->getTag() == 1;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(glass.get(),
                                                                                     -1);
}

}  // namespace

int Gallery::pageCount() {
    return boardCount() + static_cast<int>(workingPages().size());
}

bool Gallery::isBoardPage(int page) {
    return page >= 0 && page < boardCount();
}

bool Gallery::buildPage(Scene* scene, int page) {
    if (!scene || page < 1 || page >= pageCount()) {
        return false;
    }
    scene->setTag(isBoardPage(page) ? 1 : 0);
    if (isBoardPage(page)) {
        return buildWindowBoard(scene, windowBoards()[static_cast<size_t>(page - 1)]);
    }
    return buildWorkingPage(scene, workingPages()[static_cast<size_t>(page - boardCount())]);
}

void Gallery::showPage(int page) {
    if (page < 0 || page >= pageCount() || page == m_page) {
        return;
    }
    if (page > 0 && m_sampleSave.empty() && LaunchOptions::current().saveDir.empty()) {
        // The sample profile goes into a save of its own, never the player's.
        std::error_code ec;
        m_sampleSave = std::filesystem::temp_directory_path(ec) /
                       ("lantern-dash-gallery-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_sampleSave, ec);
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(m_sampleSave);
    }
    auto scene = Scene::create();
    if (!scene || (page == 0 && !buildBoard(scene.get()))) {
        Log::error("gallery: page " + std::to_string(page) + " could not be built");
        return;
    }
    if (page > 0) {
        // Built once the page runs: windows centre themselves on the running screen, and the
        // day check replaces the login days that the cells of the page before point at.
        Scene* raw = scene.get();
        scene->scheduleOnce(
            [raw, page](float) {
                if (!buildPage(raw, page)) {
                    Log::error("gallery: page " + std::to_string(page) + " could not be built");
                }
            },
            0, "page");
    }
    m_page = page;
    Director::getInstance()->replaceScene(scene.get());
}

bool Gallery::buildBoard(Scene* scene) {
    loadDigitFonts();
    Size visible = Director::getInstance()->getVisibleSize();
    auto back = LayerColor::create({40, 44, 60, 255}, visible.width, visible.height);
    auto board = Node::create();
    if (!back || !board) {
        return false;
    }
    scene->addChild(back.get());
    board->setScale(visible.width / kBoardWidth);
    scene->addChild(board.get());
    Node* b = board.get();

    // The four window sizes of the game's screens.
    placeWindow(b, FramedWindow::create("ui/other/other_12.png").get(), 740, 425, 21, 395, 720,
                "CustomWindow (other_12)");
    placeWindow(b, CloseWindow1::create().get(), 445, 400, 65, 1010, 730, "CloseWindow1");
    placeWindow(b, CloseWindow0::create().get(), 320, 320, 31, 190, 210, "CloseWindow0");
    placeWindow(b, CloseWindow2::create().get(), 300, 335, 39, 560, 215, "CloseWindow2");

    // Buttons, right column.
    place(b, button(Button0::create(), 160, 76, -1, 51), 1270, 845, "Button0");
    place(b, button(Button0::create(), 133, 76, -1, 3), 1440, 845, "Button0");
    place(b, button(Button3::create(), 185, 76, 17, -1), 1270, 755, "Button3");
    place(b, button(Button4::create(), 155, 62, 69, -1), 1270, 675, "Button4");
    place(b, button(Button6::create(), 110, 48, -1, 60), 1440, 685, "Button6");
    caption(b, "Button0, Button3, Button4, Button6", 1250, 932);

    // Panels.
    auto panel0 = Panel0::create();
    auto panel1 = Panel1::create();
    auto panel3 = Panel3::create();
    auto panel4 = Panel4::create();
    for (auto* p :
         {static_cast<CustomPanel*>(panel0.get()), static_cast<CustomPanel*>(panel1.get()),
          static_cast<CustomPanel*>(panel3.get()), static_cast<CustomPanel*>(panel4.get())}) {
        if (p) {
            p->setAnchorPoint({0, 0});
        }
    }
    if (panel0) {
        panel0->setSize(260, 56);
    }
    if (panel1) {
        panel1->setSize(175, 240);
    }
    if (panel3) {
        panel3->setSize(192, 34);
    }
    if (panel4) {
        panel4->setSize(295, 55);
    }
    place(b, panel0, 760, 420, "Panel0");
    place(b, panel1, 1060, 190, "Panel1");
    place(b, panel3, 760, 370, "Panel3");
    place(b, panel4, 760, 300, "Panel4");
    caption(b, "Panel0, Panel3, Panel4, Panel1", 760, 480);

    // Bars.
    auto stamina = ProgressBar0::create("ui/progressBar/proBarBack_1.png", {0, 0, 39, 28},
                                        {15, 0, 9, 0}, "ui/progressBar/proBar_1.png");
    auto quest = ProgressBar0::create("ui/progressBar/proBarBack_2.png", {0, 0, 32, 25},
                                      {12, 0, 8, 0}, "ui/progressBar/proBar_2.png");
    if (stamina) {
        stamina->setAnchorPoint({0, 0});
        stamina->setProgress(35, 50);
    }
    if (quest) {
        quest->setAnchorPoint({0, 0});
        quest->setProgress(1, 3);
    }
    place(b, stamina, 760, 230, "ProgressBar0");
    place(b, quest, 760, 180, "ProgressBar0");

    // Labels.
    place(b, digits("golden", 26, 26, "12345678"), 1250, 560, "golden");
    place(b, digits("green", 13, 26, "+100%"), 1250, 520, "green");
    place(b, digits("yellow", 20, 28, "x88"), 1400, 520, "yellow");
    auto clock = TimerLabel::create(1.0f, -1);
    auto compact = TimerLabel::create(1.0f, -1);
    if (clock && compact) {
        clock->setCurrentTime(754);
        clock->formatTime();
        compact->setComposingType(TimerLabel::ComposingCompact);
        compact->setCurrentTime(75);
        compact->formatTime();
        compact->setTexSize(24);
    }
    place(b, clock, 1250, 490, "TimerLabel");
    place(b, compact, 1400, 490, "TimerLabel");

    // Cells and price tags.
    float x = 1250;
    for (auto [kind, count] : {std::pair{1, -1}, std::pair{10, -1}, std::pair{3, 12}}) {
        auto cell = CustomGridCell::create();
        if (cell) {
            cell->setAnchorPoint({0, 0});
            cell->setData(kind, count);
        }
        place(b, cell, x, 330, "CustomGridCell");
        x += 105;
    }
    auto money = MoneyPanel::create(1, 0);
    if (money) {
        money->setPrice(8888);
    }
    place(b, money, 1250, 270, "MoneyPanel");
    place(b, GuideItemPanel::create(6, 888), 1250, 160, "GuideItemPanel");
    place(b, GuideItemPanel::create(2, 1000), 1400, 160, "GuideItemPanel");
    place(b, GuideItemPanel::create(1, -1), 1250, 60, "GuideItemPanel");
    caption(b, "labels, cells, price, item tags", 1250, 600);

    UIManager::initialize(scene);
    return true;
}

bool Gallery::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 32);
    chooseStartLanguage();
    auto scene = Scene::create();
    if (!scene) {
        return false;
    }
    director->runWithScene(scene.get());
    listenForPages(*this, &Gallery::showPage, m_page);
    addGlass();
    return buildBoard(director->getRunningScene());
}

void Gallery::applicationWillTerminate() {
    writeScreenshot();
    GameData::clear();
    resetLanguage();
    if (!m_sampleSave.empty()) {
        KeyValueStore::closeInstance();
        std::error_code ec;
        std::filesystem::remove_all(m_sampleSave, ec);
    }
}

void Gallery::writeScreenshot() {
    const std::string& path = LaunchOptions::current().screenshotPath;
    if (path.empty()) {
        return;
    }
    auto canvas = isBoardPage(m_page) ? OffscreenCanvas::create(kBoardWidth, kBoardHeight)
                                      : OffscreenCanvas::create(800, 480);
    if (!canvas) {
        Log::error("gallery: no offscreen canvas; no screenshot written");
        m_screenshotFailed = true;
        return;
    }
    canvas->drawScene(Director::getInstance()->getRunningScene());
    if (canvas->savePng(path)) {
        Log::info("gallery: screenshot written to " + path);
    } else {
        m_screenshotFailed = true;
    }
}

}  // namespace ld
