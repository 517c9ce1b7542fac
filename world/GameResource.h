#pragma once

/// Makes a scene's atlases, pictures and sounds ready before the scene starts, and drops
/// them when it is left. The loading scene calls it between scenes.
class GameResource {
public:
    static GameResource* getInstance();

    /// Nothing is shared by every scene; kept so that the loading scene's table is complete.
    bool LoadCommonRes();
    /// The main menu: the roles' running poses, their run trails, the bitmap digits and
    /// the role voices.
    bool LoadGameMainMenuRes();
    /// A run: effects, the selected role only, enemies, pictures, sounds and music.
    bool LoadGameRes();
    /// The results screen: golden digits and fireworks.
    bool LoadGameOver();

    // The three releases do the same: every atlas frame, every texture, every cached
    // animation and every sound goes, so the next scene starts from a clean slate and
    // starts its own music.
    void releaseGameMainMenuRes();
    void releaseGameRes();
    void releaseGameOver();

private:
    GameResource() = default;
    void releaseAll();
};
