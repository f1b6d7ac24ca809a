/*
 * Starts, pauses and stops the game's sounds, each on its own audio source, at one of two volumes
 * kept in the preferences. The public operations choose a source and a volume and mostly pass them
 * to play() or playOrPause(), which skip a source that is not set. The minigun, rocket and enemy
 * fire sounds have rules of their own, steered by flags that other code sets. onCreate() must run
 * first, since it loads the volumes and makes the object reachable through the static instance and
 * the engine's services.
 */
#include "audio/SoundManager.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/prefs/Prefs.h"
#include "state/MySaveKeys.h"

namespace {
// These two repeat the initial values of musicValue and soundValue in the header, so change both
// places together.
constexpr float kDefaultMusicValue = 0.6f;
constexpr float kDefaultSoundValue = 0.8f;
// Enemy shots are quieter than other effects and vary in pitch so a burst does not drone.
constexpr float kEnemyFireVolumeDivisor = 3.0f;
constexpr float kEnemyFireMinPitch = 0.86f;
constexpr float kEnemyFireMaxPitch = 1.0f;
constexpr float kEnemyFireOneShotScale = 0.2f;
} // namespace

void SoundManager::onCreate() {
    instance = this;
    engine().services().set<platform::CombatSounds>(this);
    // Read only: the defaults stay in effect, unstored, until a slider moves.
    musicValue = prefs().getFloat(MySaveKeys::musicValue, kDefaultMusicValue);
    soundValue = prefs().getFloat(MySaveKeys::fxValue, kDefaultSoundValue);
}

// If another SoundManager was created before this one is destroyed, instance already points to the
// newer one and must be left alone.
void SoundManager::onDestroy() {
    if (instance == this)
        instance = nullptr;
    engine().services().clear<platform::CombatSounds>(this);
}

// The volume goes in before the start, so the sound never begins at the level left by an earlier
// play.
void SoundManager::play(const Source& source, float volume) {
    if (!source)
        return;
    source->volume = volume;
    source->play();
}

// Only a start writes the volume; a pause leaves the source's volume as it was.
void SoundManager::playOrPause(const Source& source, bool check, float volume) {
    if (check)
        play(source, volume);
    else if (source)
        source->pause();
}

// --- Volume settings --------------------------------------------------------------------------

void SoundManager::musicValueChanged(float val) {
    musicValue = val;
    // Stored on every call, so the next onCreate() reads this value instead of the default.
    prefs().setFloat(MySaveKeys::musicValue, val);
    // The main-menu music plays under the settings screen; the others take it at their next start.
    if (mm)
        mm->volume = val;
}

// No source is touched here: a car engine or minigun already sounding keeps its old volume until
// it is started again.
void SoundManager::soundValueChanged(float val) {
    soundValue = val;
    prefs().setFloat(MySaveKeys::fxValue, val);
}

// --- Switched sounds --------------------------------------------------------------------------

void SoundManager::SetMainMenuMusic(bool check) {
    playOrPause(mm, check, musicValue);
}
void SoundManager::SetSelectionScreenMusic(bool check) {
    playOrPause(ss, check, musicValue);
}
void SoundManager::SetGp(bool check) {
    playOrPause(gp, check, musicValue);
}
void SoundManager::PlayWarningBeepSound(bool check) {
    // The warning beep, the spark and the robot-off sound follow the music volume, not the effects
    // volume.
    playOrPause(warningBeep, check, musicValue);
}
void SoundManager::PlaySparkSound(bool check) {
    playOrPause(spark, check, musicValue);
}
void SoundManager::PlayRobotOffSound(bool check) {
    playOrPause(robotOff, check, musicValue);
}
void SoundManager::SetIgnitionFailureSound(bool check) {
    playOrPause(ignitionFailure, check, soundValue);
}
void SoundManager::SetCarEngineSound(bool check) {
    // Unlike the minigun, this makes no isPlaying() test: each call with true calls play() on the
    // source again.
    playOrPause(carEngine, check, soundValue);
}

// Called every frame the minigun runs; a playing sound is left alone so it is not restarted.
void SoundManager::SetMiniGunFiredSound(bool check) {
    // Once levelCompleted is set, even a call with false returns here, so a caller that wants
    // silence has to stop the minigun before setting the flag.
    if (levelCompleted || !miniGunFireSound)
        return;
    if (!check)
        miniGunFireSound->stop();
    else if (!miniGunFireSound->isPlaying())
        play(miniGunFireSound, soundValue);
}

// One rocket sound per enabling of the launcher.
void SoundManager::SetRocketFiredSound(bool check) {
    // Stopping does not clear playRocketSoundOnce: true, false, true plays the sound once, and the
    // last call stays silent until the flag is reset from outside.
    if (!check) {
        if (rocketFireSound)
            rocketFireSound->stop();
        return;
    }
    if (playRocketSoundOnce)
        return;
    // Set before play(), so the one start counts as used even when the scene has no rocket source.
    playRocketSoundOnce = true;
    play(rocketFireSound, soundValue);
}

// --- Single sounds ----------------------------------------------------------------------------

void SoundManager::PlayButtonClickSound() {
    play(buttonClickSound, soundValue);
}
void SoundManager::PlayBlastSound() {
    play(blastSound, soundValue);
}
// Makes no playerDied test, so enemies that die after the player are still heard, while their
// shots are not.
void SoundManager::PlayEnemyDieSound() {
    play(enemyDieSound, soundValue);
}

// A one-shot, so overlapping shots do not cut each other off.
void SoundManager::PlayEnemyFireSound() {
    if (playerDied || !enemyFireSound)
        return;
    // With the default effects volume of 0.8 the source is set to about 0.27; the one-shot scale
    // is passed separately below.
    enemyFireSound->volume = soundValue / kEnemyFireVolumeDivisor;
    enemyFireSound->pitch = random().range(kEnemyFireMinPitch, kEnemyFireMaxPitch);
    // With the effects slider at zero the volume is zero and no one-shot is started.
    if (enemyFireSound->volume > 0.0f)
        enemyFireSound->playOneShot(kEnemyFireOneShotScale);
}

void SoundManager::PlayRobotDeathSound() {
    play(robotDeath, soundValue);
}
void SoundManager::PlayCarCrashSound() {
    play(carCrash, soundValue);
}
void SoundManager::PlayOuchSound() {
    play(ouch, soundValue);
}
void SoundManager::PlayDialogueBoxSound() {
    play(dialogueBox, soundValue);
}
void SoundManager::PlayLevelCompleteSound() {
    play(levelComplete, soundValue);
}
void SoundManager::PlayLevelFailSound() {
    play(levelFail, soundValue);
}
void SoundManager::PlaycoinSound() {
    play(coinSound, soundValue);
}
void SoundManager::PlayStampSound() {
    play(stampSound, soundValue);
}
void SoundManager::PlayFlyTakeOffSound() {
    play(flyTakeOff, soundValue);
}
void SoundManager::PlayClaimRewardSound() {
    play(claimReward, soundValue);
}
void SoundManager::PlayScrollSound() {
    play(scrollSound, soundValue);
}
void SoundManager::PlayMetalSound() {
    play(metalSound, soundValue);
}

// --- Scene description ------------------------------------------------------------------------

void SoundManager::describe(engine::TypeBuilder<SoundManager>& type) {
    // Each sound source, flag and volume of the class has an entry here, so a new one needs a line
    // here as well as in the header. The two volumes are listed too, but onCreate() overwrites
    // them with the stored or default values.
    type.field("playerDied", &SoundManager::playerDied)
        .field("levelCompleted", &SoundManager::levelCompleted)
        .field("musicValue", &SoundManager::musicValue)
        .field("soundValue", &SoundManager::soundValue)
        .field("gp", &SoundManager::gp)
        .field("mm", &SoundManager::mm)
        .field("ss", &SoundManager::ss)
        .field("rocketFireSound", &SoundManager::rocketFireSound)
        .field("miniGunFireSound", &SoundManager::miniGunFireSound)
        .field("blastSound", &SoundManager::blastSound)
        .field("enemyDieSound", &SoundManager::enemyDieSound)
        .field("enemyFireSound", &SoundManager::enemyFireSound)
        .field("buttonClickSound", &SoundManager::buttonClickSound)
        .field("robotDeath", &SoundManager::robotDeath)
        .field("ignitionFailure", &SoundManager::ignitionFailure)
        .field("carEngine", &SoundManager::carEngine)
        .field("carCrash", &SoundManager::carCrash)
        .field("dialogueBox", &SoundManager::dialogueBox)
        .field("levelComplete", &SoundManager::levelComplete)
        .field("levelFail", &SoundManager::levelFail)
        .field("ouch", &SoundManager::ouch)
        .field("flyTakeOff", &SoundManager::flyTakeOff)
        .field("flying", &SoundManager::flying)
        .field("coinSound", &SoundManager::coinSound)
        .field("stampSound", &SoundManager::stampSound)
        .field("warningBeep", &SoundManager::warningBeep)
        .field("robotOff", &SoundManager::robotOff)
        .field("spark", &SoundManager::spark)
        .field("claimReward", &SoundManager::claimReward)
        .field("scrollSound", &SoundManager::scrollSound)
        .field("metalSound", &SoundManager::metalSound)
        .field("playRocketSoundOnce", &SoundManager::playRocketSoundOnce)
        // Bound in the scene: the settings sliders, clicking controls, and the metal sound,
        // which nothing in code plays.
        .op("musicValueChanged", &SoundManager::musicValueChanged)
        .op("soundValueChanged", &SoundManager::soundValueChanged)
        .op("PlayButtonClickSound", &SoundManager::PlayButtonClickSound)
        .op("PlayMetalSound", &SoundManager::PlayMetalSound);
}

ENGINE_COMPONENT(SoundManager);
