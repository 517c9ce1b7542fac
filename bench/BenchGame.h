#pragma once

// The game's process-wide state as a benchmark needs it: a throwaway save, the log quiet,
// message boxes recorded, no sound, the virtual clock at a fixed start, a text rasteriser.
// Everything it set up, and the tables and profile built on it, are put back when it goes.

#include <filesystem>
#include <memory>
#include <string>

#include "SilentAudio.h"
#include "data/GameData.h"
#include "data/Role.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "platform/store/KeyValueStore.h"

class BenchGame {
public:
    explicit BenchGame(const std::string& saveName)
        : m_save(std::filesystem::temp_directory_path() / saveName) {
        using namespace ld;
        std::filesystem::remove_all(m_save);
        Log::setQuiet(true);
        MessageBox::setRecording(true);
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(m_save);
        AudioEngine::install(std::make_unique<SilentAudio>());
        Clock::useVirtual(1'798'070'400'000);
        Director::getInstance()->reset();
        m_ownRasterizer = SdlTextRasterizer::installIfNone();
    }

    ~BenchGame() {
        using namespace ld;
        Director::getInstance()->reset();
        GameData::clear();
        Role::destroyInstance();
        if (m_ownRasterizer) {
            TextRasterizer::install(nullptr);
        }
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
        AudioEngine::install(nullptr);
        Clock::useSystem();
        std::filesystem::remove_all(m_save);
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

private:
    std::filesystem::path m_save;
    bool m_ownRasterizer = false;
};
