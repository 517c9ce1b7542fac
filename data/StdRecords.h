#pragma once

#include <string>

// One record per row of the nine data tables; fields are the tables' column keys.

struct StdSkill {
    int id = 0;
    int type = 0;
    int harm = 0;
    int interval = 0;
    int speed = 0;
};

struct StdLevel {
    int id = 0;
    int star = 0;
    int targetType = 0;
    int targetCount = 0;
    int targetType2 = 0;
    int targetCount2 = 0;
    int targetType3 = 0;
    int targetCount3 = 0;
    int awradType = 0;
    int awardCount = 0;
    std::string desc;
};

struct StdSelectLevel {
    int id = 0;
    int x = 0;
    int y = 0;
    int order = 0;
};

struct StdRole {
    int id = 0;
    int hp = 0;
    int baseAttack = 0;
    int expertAttack = 0;
    int name = 0;
    std::string attackDesc;
    int priceType = 0;
    int price = 0;
};

struct StdRoleLevel {
    int id = 0;
    int redBagAdd = 0;
    int sprintTimeAdd = 0;
    int scoreAdd = 0;
    int expendType = 0;
    int expendCount = 0;
};

struct StdQuest {
    int id = 0;
    int targetType = 0;
    int targetCount = 0;
    int awardType = 0;
    int awardCount = 0;
    std::string desc;
};

struct StdShopItem {
    int index = 0;
    int id = 0;
    int count = 0;
    int priceType = 0;
    int price = 0;
    std::string desc;
};

struct StdloginAward {
    int id = 0;
    int awardType1 = 0;
    int awardCount1 = 0;
    int awardType2 = 0;
    int awardCount2 = 0;
    int awardType3 = 0;
    int awardCount3 = 0;
    int consumeType = 0;
    int consumeCount = 0;
    int icon = 0;
    std::string desc;
};

struct StdProperty {
    int index = 0;
    int itemId = 0;
    int itemCount = 0;
    int priceType = 0;
    int price = 0;
    std::string itemName;
};
