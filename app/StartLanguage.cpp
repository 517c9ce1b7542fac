#include "app/StartLanguage.h"

#include "data/UserData.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Log.h"
#include "platform/text/Catalog.h"

namespace ld {

void chooseStartLanguage() {
    const LaunchOptions& launch = LaunchOptions::current();
    const std::string language =
        startLanguage(launch.language, UserData::getLanguage(), !launch.headless, processEnv);
    if (auto problem = Catalog::getInstance().setLanguage(language)) {
        // The game still plays, in Chinese; the player is told which file is at fault.
        Log::error(problem->text());
        MessageBox::show(problem->text(), "Lantern Dash");
    }
}

void resetLanguage() {
    (void)Catalog::getInstance().setLanguage(Catalog::sourceLanguage);
}

}  // namespace ld
