#include "app/Gallery.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/UserData.h"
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
#include "ui/CustomPanel.h"
#include "ui/CustomProgressBar.h"
#include "ui/GameNavigator.h"
#include "ui/GuideItemPanel.h"
#include "ui/MoneyPanel.h"
#include "ui/TimerLabel.h"
#include "ui/UIManager.h"

namespace ld {
namespace {

// The folder of the demonstration profile when no --save-dir was given; removed at the end.
std::filesystem::path& scratchSave() {
    static std::filesystem::path dir;
    return dir;
}

void loadDigitFonts() {
    for (const char* font : {"golden", "green", "yellow"}) {
        std::string plist = std::string("ui/number/") + font + ".plist";
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist)) {
            Log::warning("gallery: the digit font " + plist + " is missing");
        }
    }
}

// The windows need the tables and a profile; the player's own save is never touched. Each
// page starts from the same profile.
bool prepareProfile() {
    if (LaunchOptions::current().saveDir.empty() && scratchSave().empty()) {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "lantern-dash-gallery-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            Log::error("gallery: no scratch folder for the demonstration profile");
            return false;
        }
        scratchSave() = pattern;
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(scratchSave());
    }
    if (!GameData::pStdPropertyProvider && !ResourceLoader::LoaderRes()) {
        Log::error("gallery: the tables could not be read: " + ResourceLoader::lastError());
        return false;
    }
    UserData::saveAccomplishLevelCount(12);
    UserData::saveRedBag(1000);
    UserData::saveRoleTiLi(50);
    UserData::saveBuyMagnet(false);
    UserData::saveBuyShield(false);
    UserData::saveBuyRedBagDouble(false);
    Role::getInstance()->initBuyData();
    return true;
}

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

}  // namespace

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

bool Gallery::buildWindowPage(Scene* scene, int winId) {
    loadDigitFonts();
    if (!prepareProfile()) {
        return false;
    }
    auto back = LayerColor::create({40, 44, 60, 255});
    if (!back) {
        return false;
    }
    scene->addChild(back.get());
    UIManager::initialize(scene);
    return GameNavigator::showWin(winId) != nullptr;
}

void Gallery::listenForPages(Scene* scene) {
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](std::string_view key) {
        if (key == "1" || key == "2" || key == "3") {
            showPage(key[0] - '0');
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys.get(), scene);
}

void Gallery::showPage(int page) {
    auto scene = Scene::create();
    if (!scene) {
        return;
    }
    // The new page is built once it runs: windows centre themselves on the running screen.
    Scene* raw = scene.get();
    raw->scheduleOnce(
        [this, raw, page](float) {
            bool built = page == 1 ? buildBoard(raw) : buildWindowPage(raw, page == 2 ? 22 : 15);
            if (!built) {
                Log::error("gallery: page " + std::to_string(page) + " could not be built");
            }
            listenForPages(raw);
        },
        0, "gallery.page");
    m_page = page;
    Director::getInstance()->replaceScene(raw);
}

bool Gallery::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 32);
    auto scene = Scene::create();
    if (!scene) {
        return false;
    }
    director->runWithScene(scene.get());
    listenForPages(director->getRunningScene());
    return buildBoard(director->getRunningScene());
}

void Gallery::applicationWillTerminate() {
    const std::string& path = LaunchOptions::current().screenshotPath;
    if (!path.empty()) {
        writeScreenshot(path);
    }
    if (!scratchSave().empty()) {
        KeyValueStore::closeInstance();
        std::error_code ec;
        std::filesystem::remove_all(scratchSave(), ec);
    }
}

void Gallery::writeScreenshot(const std::string& path) const {
    bool board = m_page == 1;
    auto canvas = board ? OffscreenCanvas::create(kBoardWidth, kBoardHeight)
                        : OffscreenCanvas::create(800, 480);
    if (!canvas) {
        Log::error("gallery: no offscreen canvas; no screenshot written");
        return;
    }
    canvas->drawScene(Director::getInstance()->getRunningScene());
    if (canvas->savePng(path)) {
        Log::info("gallery: screenshot written to " + path);
    }
}

}  // namespace ld
