#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentFields.h"
#include "platform/npc/CombatSounds.h"

// The one way the game's code plays its sounds: a dedicated source per sound and the two stored
// volumes. Every play writes the current volume into its source just before playing, so a
// changed volume takes effect at the next play. It is also the NPC package's combat sounds,
// set in the engine's services while it exists.
class SoundManager : public engine::Component, public platform::CombatSounds {
public:
    using Source = engine::Ref<engine::AudioSource>;

    bool playerDied = false;     // silences enemy fire
    bool levelCompleted = false; // the minigun sound can no longer be started or stopped
    float musicValue = 0.6f;
    float soundValue = 0.8f;
    Source gp; // gameplay music
    Source mm; // main-menu music
    Source ss; // selection-screen music
    Source rocketFireSound;
    Source miniGunFireSound;
    Source blastSound;
    Source enemyDieSound;
    Source enemyFireSound;
    Source buttonClickSound;
    Source robotDeath;
    Source ignitionFailure;
    Source carEngine;
    Source carCrash;
    Source dialogueBox;
    Source levelComplete;
    Source levelFail;
    Source ouch;
    Source flyTakeOff;
    Source flying; // no operation plays it
    Source coinSound;
    Source stampSound;
    Source warningBeep;
    Source robotOff;
    Source spark;
    Source claimReward;
    Source scrollSound;
    Source metalSound;
    bool playRocketSoundOnce = false; // cleared by the HUD when the launcher is enabled again

    // The SoundManager of the current scene; empty once it is destroyed.
    static inline SoundManager* instance = nullptr;

    // Settings sliders.
    void musicValueChanged(float val);
    void soundValueChanged(float val);

    // Switched sounds: true starts the source, false pauses it (the minigun and rocket stop).
    void SetMainMenuMusic(bool check);
    void SetSelectionScreenMusic(bool check);
    void SetGp(bool check);
    void PlayWarningBeepSound(bool check);
    void PlaySparkSound(bool check);
    void PlayRobotOffSound(bool check);
    void SetIgnitionFailureSound(bool check);
    void SetCarEngineSound(bool check);
    void SetMiniGunFiredSound(bool check);
    void SetRocketFiredSound(bool check);

    // Single sounds, at the effects volume.
    void PlayButtonClickSound();
    void PlayBlastSound();
    void PlayEnemyDieSound() override;
    void PlayEnemyFireSound() override;
    void PlayRobotDeathSound();
    void PlayCarCrashSound();
    void PlayOuchSound();
    void PlayDialogueBoxSound();
    void PlayLevelCompleteSound();
    void PlayLevelFailSound();
    void PlaycoinSound();
    void PlayStampSound();
    void PlayFlyTakeOffSound();
    void PlayClaimRewardSound();
    void PlayScrollSound();
    void PlayMetalSound();

    void onCreate() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<SoundManager>& type);

private:
    // A scene may leave a sound out; its operations then do nothing.
    static void play(const Source& source, float volume);
    static void playOrPause(const Source& source, bool check, float volume);
};
