"""Text pictures "ui/langImg/NNNNN.png" and the few other pictures that are only words. Each
entry: id, text, style, size in px, what it is and who shows it."""

from PIL import Image

from artkit import text as T
from artkit.registry import add_picture

LANG = [
    (0, "小福", "title", 30, "role 1 name", "RolePropertyPanel"),
    (1, "白富美", "title", 30, "role 2 name", "RolePropertyPanel"),
    (2, "高富帅", "title", 30, "role 3 name", "RolePropertyPanel"),
    (3, "设置", "title", 30, "settings window title", "GameSetWin"),
    (6, "回家过年", "title", 34, "main menu board title", "GameMainMenu"),
    (9, "特长", "caption", 20, "caption of the role description", "RolePropertyPanel"),
    (10, "红包加成", "caption", 18, "caption of the red-packet bonus", "RolePropertyPanel"),
    (11, "冲刺加成", "caption", 18, "caption of the sprint bonus", "RolePropertyPanel"),
    (12, "得分加成", "caption", 18, "caption of the score bonus", "RolePropertyPanel"),
    (13, "超值礼包", "caption", 20, "words beside the results bundle button",
     "SettleAccountsScene"),
    (14, "最高分", "title", 26, "best-score panel title", "HighestScorePanel"),
    (15, "选择道具", "title", 30, "pre-run item selection title", "StagePropertySelectWin"),
    (16, "全部带上", "button", 26, "words of the take-all-and-start button",
     "StagePropertySelectWin"),
    (17, "开始游戏", "button", 26, "words of the start button", "StagePropertySelectWin"),
    (18, "第", "caption", 20, "before a login day number", "AwardCellCell"),
    (19, "天", "caption", 20, "after a login day number", "AwardCellCell"),
    (20, "已领取", "red", 20, "claimed mark on a login day", "AwardCellCell"),
    (21, "七日登录奖励", "title", 30, "login awards and login gift window title",
     "LogInAwardWin; CustomLoginAwardGiftBagWin"),
    (25, "关闭", "button", 26, "words of the close button", "GameRankWin; GameSetWin"),
    (27, "无尽模式", "title", 34, "results caption of an endless run", "SettleAccountsScene"),
    (28, "距离", "caption", 24, "results distance caption", "SettleAccountsScene"),
    (29, "得分", "caption", 24, "results score caption", "SettleAccountsScene"),
    (31, "补充体力", "title", 28, "stamina window title", "TiLiWin"),
    (35, "每日任务", "title", 28, "daily quest window title", "QuestWin"),
    (36, "奖励:", "caption", 20, "reward caption", "QuestWin; SelectLevelPromptWin"),
    (37, "任务目标", "caption", 20, "quest goal caption", "QuestWin"),
    (38, "任务进度", "caption", 20, "quest progress caption", "QuestWin"),
    (39, "红包大礼包", "title", 28, "red-packet offer title", "GetRedPacketWin"),
    (41, "豪华礼包", "title", 28, "assorted bundle title", "DiversityGiftBagWin"),
    (42, "按键位置", "caption", 20, "controls option caption", "GameSetWin"),
    (43, "音乐", "caption", 20, "music switch caption", "GameSetWin"),
    (44, "音效", "caption", 20, "sound switch caption", "GameSetWin"),
    (45, "跳跃在右", "caption", 18, "controls option: jump button on the right", "GameSetWin"),
    (46, "跳跃在左", "caption", 18, "controls option: jump button on the left", "GameSetWin"),
    (47, "排行榜", "title", 28, "ranking window title", "GameRankWin"),
    (49, "恭喜过关", "title", 36, "results: level reached", "SettleAccountsScene"),
    (50, "闯关失败", "red", 36, "results: level missed", "SettleAccountsScene"),
    (52, "花2000红包可直接过关", "caption", 20, "results: offer to pass the level for red "
     "packets", "SettleAccountsScene"),
    (54, "四段跳\n复活一次", "caption", 16, "role 3 description", "RolePropertyPanel"),
    (61, "关卡信息", "title", 28, "level prompt title", "SelectLevelPromptWin"),
    (62, "二段跳\n稳扎稳打", "caption", 16, "role 1 description", "RolePropertyPanel"),
    (63, "三段跳\n空中滑翔", "caption", 16, "role 2 description", "RolePropertyPanel"),
    (64, "提示", "title", 28, "message window title", "MessageWin1; PayWin; QuitGameWin"),
    (65, "超值礼包", "title", 28, "value bundle title", "OverbalanceBagWin"),
    (67, "体力已满", "red", 24, "stamina window: full", "TiLiWin"),
    (69, "领取", "button", 24, "words of the take/buy buttons",
     "TiLiWin; GetRedPacketWin; OverbalanceBagWin; DiversityGiftBagWin; PayWin; "
     "CustomLoginAwardGiftBagWin"),
]

for _id, _t, _s, _px, _d, _who in LANG:
    add_picture("ui/langImg/%05d.png" % _id, "text \"%s\": %s" % (_t.replace("\n", " / "), _d),
                _who, lambda t=_t, s=_s, px=_px: T.render(t, px, s))

# The English pictures, "lang/en/" + the Chinese one's path; the game shows them in English and
# falls back to the Chinese picture for an id left out. Names follow the glossary of po/en.po.
ENGLISH = {
    0: "Fu", 1: "Belle", 2: "Ace", 3: "Settings", 6: "Going Home", 9: "Skill",
    10: "Packets", 11: "Sprint", 12: "Score", 13: "Offer",
    14: "Best Score", 15: "Pick Items", 16: "Take All", 17: "Play", 18: "Day", 19: " ",
    20: "Claimed", 21: "Login Rewards", 25: "Close", 27: "Endless Mode",
    28: "Distance", 29: "Score", 31: "Stamina", 35: "Daily Quest", 36: "Reward:",
    37: "Goal", 38: "Progress", 39: "Red Packet Pack", 41: "Deluxe Pack", 42: "Jump button",
    43: "Music", 44: "Sound", 45: "Right", 46: "Left", 47: "Ranking",
    49: "Level Clear!", 50: "Level Failed", 52: "Pass now for 2000 packets",
    54: "Quad jump\nOne revive", 61: "Level Info", 62: "Double jump\nSteady",
    63: "Triple jump\nGlides", 64: "Notice", 65: "Value Pack", 67: "Stamina full",
    69: "Claim",
}

# Sizes where the English would not fit the Chinese one's room.
EN_PX = {6: 30, 20: 15}

for _id, _t, _s, _px, _d, _who in LANG:
    if _id in ENGLISH and ENGLISH[_id].strip():
        _e = ENGLISH[_id]
        add_picture("lang/en/ui/langImg/%05d.png" % _id,
                    "English text \"%s\": %s" % (_e.replace("\n", " / "), _d), _who,
                    lambda t=_e, s=_s, px=EN_PX.get(_id, _px):
                    T.render(t, px, s, font_path=T.LATIN_BOLD))
# English puts nothing after the day's number.
add_picture("lang/en/ui/langImg/00019.png", "English: empty, nothing follows a login day number",
            "AwardCellCell", lambda: Image.new("RGBA", (1, 1), (0, 0, 0, 0)))

OTHER = [
    ("other/intoGame.png", "点击屏幕开始", "title", 34, "splash: tap to enter (breathes)",
     "HelloWorld"),
    ("other/guideEndText.png", "新手引导完成!", "title", 36, "tutorial end banner",
     "GameGuideLayer"),
    ("other/buyText.png", "新手礼包 免费领取", "red", 22, "tutorial newcomer gift caption",
     "GuideGiftBagWin"),
]
OTHER_ENGLISH = {
    "other/intoGame.png": "Tap to start",
    "other/guideEndText.png": "Tutorial complete!",
    "other/buyText.png": "Starter pack: free",
}
for _p, _t, _s, _px, _d, _who in OTHER:
    add_picture(_p, "text \"%s\": %s" % (_t, _d), _who,
                lambda t=_t, s=_s, px=_px: T.render(t, px, s))
    _e = OTHER_ENGLISH[_p]
    add_picture("lang/en/" + _p, "English text \"%s\": %s" % (_e, _d), _who,
                lambda t=_e, s=_s, px=_px: T.render(t, px, s, font_path=T.LATIN_BOLD))
