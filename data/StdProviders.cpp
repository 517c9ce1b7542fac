#include "data/StdProviders.h"

#include "platform/app/MessageBox.h"

void showLookupError(const char* message) {
    ld::MessageBox::show(message, "error");
}

StdLevel* StdLevelProvider::getStdLevelById(int id) const {
    return findById(id, "StdLevel* getStdLevelById(id < 1)");
}

StdSelectLevel* StdSelectLevelProvider::getStdSelectLevelById(int id) const {
    return findById(id, "StdSelectLevel* StdSelectLevelProvider::getStdSelectLevelById(id < 1)");
}

StdRole* StdRoleProvider::getStdRoleById(int id) const {
    return findById(id, "StdRole* StdRoleProvider::getStdRoleById(id < 1)");
}

StdRoleLevel* StdRoleLevelProvider::getStdRoleLevelById(int id) const {
    return findById(id, "StdRoleLevel* StdRoleLevelProvider::getStdRoleLevelById(id < 1)");
}

StdQuest* StdQuestProvider::getStdQuestById(int id) const {
    return findById(id, "StdQuest* StdQuestProvider::getStdQuestById(id < 1)");
}

StdShopItem* StdShopItemProvider::getStdShopItemById(int n) const {
    return n <= 0 ? nullptr : findFirst(&StdShopItem::index, n);
}

StdloginAward* StdloginAwardProvider::getStdloginAwardById(int id) const {
    return findById(id, "StdloginAward* StdloginAwardProvider::getStdloginAwardById(id < 1)");
}

StdProperty* StdPropertyProvider::getStdPropertyById(int n) const {
    if (n < 1) {
        showLookupError("StdPropertyProvider::getStdPropertyById(id < 1)");
        return nullptr;
    }
    return findFirst(&StdProperty::index, n);
}
