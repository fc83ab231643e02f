// Placeholder bodies until the frame is built.
#include "frame/GameSystem.h"
#include "frame/GameSound.h"
#include "frame/GameText.h"
#include "frame/ObjectFuncs.h"
#include "frame/Script.h"
#include "Luna.h"

// Defines the frame's globals and methods with bodies that do nothing, so that code built on them
// can link and run without graphics, sound or input. Resource handles start at -1, and queries
// return fixed neutral values. A program links either these definitions or the real ones, because
// names such as GameSystem::StartFadeOut would otherwise be defined twice.
GameSystem g_Game;
GameSystem::GameSystem() {}
void GameSystem::Init() {}
void GameSystem::Frame() {}
void GameSystem::SoftReset() {}
void GameSystem::Release() {}
void GameSystem::SetupTemplates() {}
// Creates nothing and returns null, so callers must test the result before filling registers, as
// StartFade and SpawnExplosion do.
ObjectRecord* GameSystem::CreateObject(int32_t, float, float, float, int32_t, int32_t, int32_t) { return nullptr; }
void GameSystem::LinkObject(ObjectRecord*) {}
void GameSystem::Update() {}
void GameSystem::MoveObjects() {}
void GameSystem::SweepObjects() {}
void GameSystem::Draw() {}
void GameSystem::KillAllObjects() {}
void GameSystem::BulletsToIngots() {}
void GameSystem::StartFadeOut() {}
void GameSystem::StartFadeIn() {}
void GameSystem::DrawCharaChip(float, float, int32_t, int32_t, uint32_t) {}
void GameSystem::SceneSendAttack(int32_t, int32_t, int32_t) {}
void GameSystem::SceneOnKnockOut(int32_t) {}
void GameSystem::SceneOnBreakThrough(int32_t) {}
// The scene queries answer 0. A charge shot that ends therefore takes the SE_CAUSE_DAMAGE2 branch,
// since 0 is not above 4.
int32_t GameSystem::SceneGetStella() { return 0; }
int32_t GameSystem::SceneGetOpponentSolChargeBullets(int32_t) { return 0; }
int32_t GameSystem::SceneGetOpponentSolChargeNeutralize(int32_t) { return 0; }
int32_t GameSystem::SceneGetOpponentAnnouncedBullets(int32_t) { return 0; }
int32_t GameSystem::SceneGetOpponentAnnouncedNeutralize(int32_t) { return 0; }

// Init is empty here, so a member without an initialiser of its own is not given a value by this
// constructor.
ObjectRecord::ObjectRecord() { Init(); }
void ObjectRecord::Init() {}
// Leaves the angle alone, so a homing bullet keeps the random heading it got at launch.
void ObjectRecord::TurnToward(float, float, int32_t) {}

// The empty Execute neither advances age nor sets a state, so a record driven by it does not end
// by itself.
#define STUB(Name) \
    const Name Name::instance; \
    void Name::Execute(ObjectRecord&) const {}
STUB(OF_Action)
STUB(OF_Draw)
STUB(OF_DrawRolling)
STUB(OF_DrawRolling2)
STUB(OF_Move)
STUB(OF_Move_NoScrollOut)
STUB(OF_A_FadeOut)
STUB(OF_A_FadeIn)
#undef STUB

LTEXTURE GameResources::bulletTexture = -1, GameResources::blockTexture = -1, GameResources::effectTexture = -1,
         GameResources::hsfontTexture = -1, GameResources::charastandTexture = -1,
         GameResources::charachipTexture = -1, GameResources::cloudTexture = -1,
         GameResources::explodeTexture = -1, GameResources::bgTexture = -1;
// The handles hold -1 from the start, and since Load below is empty they keep that value.
LTEXTURE GameResources::renderTarget1 = -1, GameResources::renderTarget2 = -1, GameResources::textTexture = -1;
LSPRITE GameResources::bulletBatch = -1, GameResources::blockBatch = -1;
LSPRITE GameResources::effectBatch1 = -1, GameResources::effectBatch2 = -1, GameResources::effectBatch3 = -1,
        GameResources::effectBatch4 = -1;
LSPRITE GameResources::hsfontBatch = -1, GameResources::charastandBatch = -1, GameResources::charachipBatch = -1,
        GameResources::cloudBatch = -1, GameResources::explodeBatch = -1;
LSPRITE GameResources::bgBatch0 = -1, GameResources::bgBatch1 = -1, GameResources::bgBatch2 = -1,
        GameResources::bgBatch3 = -1;
LSPRITE GameResources::targetBatch1 = -1, GameResources::targetBatch2 = -1, GameResources::textBatch = -1;
LSPRITE3D GameResources::cloudBillboard = -1;
LFONTSPRITE GameResources::fontSprite = -1;
LFONT GameResources::systemFont = -1;
LCAMERA GameResources::camera = -1;
LMODEL GameResources::backgroundModel = -1;
// Stays 0, as the SetBackgroundModel body below does not record the id it is given.
int32_t GameResources::backgroundModelId = 0;
void GameResources::Load() {}
void GameResources::Release() {}
void GameResources::BeginBatches() {}
void GameResources::RenderBatches() {}
void GameResources::SetBackgroundModel(int32_t) {}

// Returns the same glyph index for each byte, so the result does not depend on the character.
int32_t GlyphOf(uint8_t) { return 79; }
void DrawNumber(float, float, int32_t, float, float, uint32_t, int32_t) {}
void DrawChar(float, float, uint8_t, float, float, uint32_t) {}
void DrawString(float, float, const char*, float, float, uint32_t) {}
void DrawCharRotated(float, float, uint8_t, float, float, uint32_t, int32_t) {}
void DrawStringRotated(float, float, const char*, float, float, uint32_t, int32_t) {}

// Static storage starts these arrays at zero, unlike the two tracks below, which start at -1.
LSOUND GameSound::banks[2][kBankSize];
int32_t GameSound::cooldowns[2][kBankSize];
LSOUND GameSound::battleTrack = -1;
LSOUND GameSound::menuTrack = -1;
float GameSound::musicVolume = 100;
int32_t GameSound::fadeCounter = 0;
int32_t GameSound::battleTrackId = 2;
// Returns an empty string rather than null, so the result can still be read as a C string.
const char* GameSound::EffectFile(int32_t) { return ""; }
void GameSound::LoadEffects() {}
void GameSound::ReleaseEffects() {}
void GameSound::TickEffectCooldowns() {}
void GameSound::PlayEffect(int32_t, int32_t) {}
void GameSound::SetEffectVolume(int32_t) {}
void GameSound::LoadMusic() {}
void GameSound::ReleaseMusic() {}
void GameSound::PlayMusic(int32_t) {}
void GameSound::FadeOutMusic() {}
void GameSound::TickMusicFade() {}
void GameSound::SelectBattleMusic(int32_t) {}
void GameSound::SetMusicVolume(float) {}

// All three report false and change no setting.
bool GameSettings::SetDefaults() { return false; }
bool GameSettings::Load() { return false; }
bool GameSettings::Save() { return false; }
void GameSettings::SetVolume(int32_t, int32_t) {}
void GameSettings::ReadBytes(const uint8_t*, size_t) {}

void GameInput::ApplyPadButtonAssign(GameSystem*) {}
// Counts nothing, so the hold counters keep the zeros they get from the initialiser of pad.
void GameInput::Poll(int32_t) {}
// The same answer as the real method gives when no button is pushed.
int32_t GameInput::GetPushedPadButton(int32_t) { return -1; }
void GameInput::BeginPadButtonAssign(int32_t) {}

// Reports true without having set anything up.
bool GameStartUpSettings() { return true; }
void GameMain() {}
bool GameMessageProc(uint32_t, uintptr_t, intptr_t) { return true; }
