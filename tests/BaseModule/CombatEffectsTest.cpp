// What a combat puts on screen: which actors' effects, sounds and damage
// texts are left out under the display-shield settings and fashions, where
// the damage text and its marks stand and in which font, the floating
// label's phases, the attack and hit effects with their layers, and the
// localised font paths.
#include <gtest/gtest.h>

#include "BaseModule/CombatTestSupport.h"
#include "app/SceneInstance.h"
#include "common/tables/base.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "protocol/pk_player_combat.h"

using namespace combattest;

namespace {

class CombatEffects : public CombatWorld {
protected:
    void shield(int index, bool on) { CSystemSetUI::instance()->setShieldValueByIndex(index, on ? 1 : 0); }
    const SkillInfo* skill(int id) { return SkillCfg::instance()->getSkillCfgData(id); }
    // An actor without an effect module counts as having no effects, so counts can be compared
    // before and after its first one.
    size_t effectsOf(Actor* actor)
    {
        return actor->GetSFXModule() ? actor->GetSFXModule()->GetSFXContainer().size() : 0;
    }
};

}  // namespace

TEST_F(CombatEffects, WhoseEffectsAndTextsAreLeftOut)
{
    CPlayer* other = player(2001, 600, 400);
    CMonster* slime = monster(3001, 480, 400);
    CPet* heroPet = pet(4001, hero->getActorID(), 420, 400);
    CPet* otherPet = pet(4002, 2001, 620, 400);
    CPet* strayPet = pet(4003, 9999, 640, 400);  // its owner is not in view
    ASSERT_TRUE(other && slime && heroPet && otherPet && strayPet);
    const SkillInfo* plain = skill(1);
    // One question to isIgnoreEffect with its expected answer. With force set, a null skill or a
    // skill without effect is no longer a reason to leave something out, but shield 4 still is.
    // That is how a damage text differs from an effect.
    struct Case {
        const char* what;
        Actor* actor;
        const SkillInfo* skill;
        bool shield4;
        bool force;
        bool ignored;
    };
    // A pet is judged by its owner: the hero's pet stays visible like the hero, another player's
    // pet is hidden with that player, and a pet whose owner cannot be found is kept.
    const Case cases[] = {
        {"no actor", nullptr, plain, true, false, false},
        {"the hero under shield 4", hero, plain, true, false, false},
        {"another player under shield 4", other, plain, true, false, true},
        {"a monster under shield 4", slime, plain, true, false, true},
        {"a monster's text under shield 4", slime, nullptr, true, true, true},
        {"the hero's pet under shield 4", heroPet, plain, true, false, false},
        {"another player's pet under shield 4", otherPet, plain, true, false, true},
        {"a pet whose owner is out of view", strayPet, plain, true, false, false},
        {"a monster without the shield", slime, plain, false, false, false},
        {"a skill without effect", hero, skill(7), false, false, true},
        {"the text of a skill without effect", hero, skill(7), false, true, false},
        {"no skill (a text)", slime, nullptr, false, true, false},
        {"no skill (an effect)", slime, nullptr, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shield(4, c.shield4);
        EXPECT_EQ(c.ignored, combat().isIgnoreEffect(c.actor, c.skill, c.force));
    }
    // With shield 4 off again, the answers below depend on the fashion and on the actor's own
    // shield flag alone.
    shield(4, false);
    other->setItemFashionFlag(true);
    EXPECT_TRUE(combat().isIgnoreEffect(other, skill(333), false)) << "a fashion brings its own effects for 333";
    EXPECT_FALSE(combat().isIgnoreEffect(other, nullptr, true)) << "texts (asked without a skill) still appear";
    EXPECT_FALSE(combat().isIgnoreEffect(other, plain, false)) << "other skills keep their effects";
    // The actor's own flag outranks the force argument, which let texts through above.
    other->setIsSheild(true);
    EXPECT_TRUE(combat().isIgnoreEffect(other, plain, true)) << "a shielded actor shows nothing";

    // Sounds have their own setting, index 5. Shield 4 is still off here, so it cannot be what
    // mutes them. Without an actor a sound is not muted.
    shield(5, true);
    EXPECT_TRUE(combat().isIgnoreSoundEffect(other));
    EXPECT_TRUE(combat().isIgnoreSoundEffect(slime));
    EXPECT_FALSE(combat().isIgnoreSoundEffect(hero));
    EXPECT_FALSE(combat().isIgnoreSoundEffect(nullptr));
}

TEST_F(CombatEffects, UnderShieldFiveOnlyTheHerosSkillSoundsPlay)
{
    CPlayer* other = player(2001, 500, 400);
    CMonster* slime = monster(3001, 480, 400);
    shield(5, true);
    // Reading the recorded sounds also empties the record, so the next check sees only what the
    // attack plays.
    sounds();
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
    EXPECT_EQ(std::vector<std::string>{"Music/se11.spd"}, sounds());
    // Another player's attack enters through the server message, as it has no local attack start.
    // Skill 1 is the one just heard from the hero, so the silence comes from who attacks and not
    // from the skill.
    pk::GS2U_UseSkillToObject use{};
    use.attackerId = 2001;
    use.skillId = 1;
    use.targetIds = {3001};
    use.combatId = 88;
    pk::OnGS2U_UseSkillToObject(&use);
    hitFrame(other);
    EXPECT_TRUE(sounds().empty()) << "another player's start, hit-frame and hit sounds are muted";
}

// Skill 7 has no effect of its own. That suppresses the hit effect and the hit sound, while the
// sounds of the start and the hit frame and the damage text do not depend on it.
TEST_F(CombatEffects, ASkillWithoutEffectKeepsItsStartAndHitFrameSoundsAndTexts)
{
    CMonster* slime = monster(3001, 480, 400);
    sounds();
    const size_t before = effectsOf(slime);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 7, slime));
    // The damage arrives before the hit frame, so it is stored, and the hit frame then shows it as
    // the one label.
    damage(hero->GetStateMachine()->getCurrentParam(), 3001, 9);
    hitFrame(hero);
    EXPECT_EQ((std::vector<std::string>{"Music/se11.spd", "Music/se12.spd"}), sounds()) << "no hit sound";
    EXPECT_EQ(before, effectsOf(slime)) << "no hit effect";
    EXPECT_EQ(1u, labelsOn(slime).size());
}

TEST_F(CombatEffects, AttackAndHitEffectsTakeTheirAnimationsAndLayers)
{
    CMonster* slime = monster(3001, 480, 400);
    // Either actor may already carry effects. New ones are appended, so these counts are also the
    // indexes of the first new effect in each list.
    const size_t heroBefore = effectsOf(hero), slimeBefore = effectsOf(slime);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
    hitFrame(hero);
    const auto& heroEffects = hero->GetSFXModule()->GetSFXContainer();
    const auto& slimeEffects = slime->GetSFXModule()->GetSFXContainer();
    ASSERT_EQ(heroBefore + 2, heroEffects.size()) << "two attack effects on the attacker (AOEEffectTarget 0)";
    ASSERT_EQ(slimeBefore + 2, slimeEffects.size()) << "two hit effects on the target";
    // An expected effect: the object taken from the list, its animation number and the layer it is
    // drawn in. Each pair has one effect behind the actor and one in front.
    struct Want {
        ISFX* sfx;
        int anim;
        int location;
    };
    const Want wants[] = {
        {heroEffects[heroBefore], 0, eSFXLocation_Back},
        {heroEffects[heroBefore + 1], 1, eSFXLocation_Front},
        {slimeEffects[slimeBefore], 3, eSFXLocation_Back},
        {slimeEffects[slimeBefore + 1], 4, eSFXLocation_Front},
    };
    for (const Want& w : wants) {
        // The lists hold the general effect type, and only the animated kind has an animation to
        // compare.
        auto* anim = dynamic_cast<AnimSFX*>(w.sfx);
        ASSERT_NE(nullptr, anim);
        EXPECT_EQ(w.anim, anim->GetAnimation()->getAnim());
        EXPECT_EQ(w.location, anim->GetSFXLocation());
        EXPECT_FLOAT_EQ(2.f, anim->GetAnimation()->getScaleX());
        EXPECT_EQ(eLifeStyle_Timed, anim->GetLifeStyle());
        EXPECT_GT(anim->GetLifeTime(), 0.f);
    }

    // An area skill bound to the map puts both effects into the scene's layers at the target.
    SFXModule* scene = SceneInstance::instance().getSFXModule();
    ASSERT_NE(nullptr, scene);
    const size_t sceneBefore = scene->GetSFXContainer().size();
    // A copy of the row, so that the changes below do not reach the table other tests read.
    SkillInfo bound = *SkillCfg::instance()->getSkillCfgData(3);
    bound.AOEBind = 1;
    bound.AOEDelay = 500;
    bound.EffectTimes = 2;
    // Plays the effect directly, without an attack, so the changed copy can be passed in place of
    // the table's row.
    combat().PlayAttackEffect(0, hero, &bound, slime);
    ASSERT_EQ(sceneBefore + 2, scene->GetSFXContainer().size());
    const ISFX* ground = scene->GetSFXContainer()[sceneBefore];
    EXPECT_EQ(eSFXLocation_Ground, ground->GetSFXLocation());
    EXPECT_EQ(eSFXLocation_SceneFrontMap, scene->GetSFXContainer()[sceneBefore + 1]->GetSFXLocation());
    EXPECT_EQ(slime->getPosition(), ground->GetOriginPosition());
    // 500 ms x 2 rounds is 1000 ms, so the effect lives for 1 second.
    EXPECT_FLOAT_EQ(1.f, ground->GetLifeTime()) << "AOEDelay x EffectTimes / 1000";
}

TEST_F(CombatEffects, TheDamageTextItsMarksAndItsFont)
{
    CPlayer* other = player(2001, 600, 400);
    CMonster* slime = monster(3001, 480, 400);
    CPet* heroPet = pet(4001, hero->getActorID(), 420, 400);
    CPet* otherPet = pet(4002, 2001, 620, 400);
    ASSERT_TRUE(other && slime && heroPet && otherPet);
    const std::string f1 = GetLanguageFontPath("Font/1.fnt");
    // The number after the font is the target's remaining health in percent, and the last two
    // arguments each switch on one mark. This call asks for the first mark only, so two labels
    // follow: the number, then the mark.
    combat().PlayUIDamageNumber(other, slime, "-1234", f1.c_str(), 40, 1, 0);
    auto labels = labelsOn(slime);
    ASSERT_EQ(2u, labels.size());
    // The text has 5 characters, so w is 5 x 20 + 40 = 140. The number moves right by 70 and the
    // mark left by 70, which centres the pair over the target.
    EXPECT_EQ(eng::Point(70.f, 150.f), labels[0]->getPosition()) << "w = 5 x 20 + 40, the number at w / 2";
    EXPECT_EQ(eng::Point(-70.f, 150.f), labels[1]->getPosition()) << "the mark at -w / 2";
    EXPECT_EQ("+", labels[1]->getString());
    EXPECT_EQ(GetLanguageFontPath("Font/3.fnt"), labels[1]->getFntFile());
    EXPECT_EQ(f1, labels[0]->getFntFile()) << "another player's damage keeps font 1";
    EXPECT_FLOAT_EQ(0.4f, slime->getperlife());

    // Who attacks and which font the text must end up in, though font 1 is requested each time.
    // Damage by the hero or the hero's pet is switched to font 7.
    struct FontCase {
        const char* what;
        Actor* attacker;
        const char* font;
    };
    const FontCase fonts[] = {
        {"the hero's damage", hero, "Font/7.fnt"},
        {"the hero's pet's damage", heroPet, "Font/7.fnt"},
        {"another player's pet's damage", otherPet, "Font/1.fnt"},
        {"no attacker", nullptr, "Font/1.fnt"},
    };
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.what);
        // The case's index in the array makes the monster's id, 3100 to 3103. Each case gets a
        // fresh target, so its label count is not raised by earlier cases. The loop variable must
        // stay a reference for this subtraction to work.
        CMonster* m = monster(3100 + (&c - fonts), 500, 420);
        combat().PlayUIDamageNumber(c.attacker, m, "-5", f1.c_str(), 50, 0, 0);
        ASSERT_EQ(1u, labelsOn(m).size());
        EXPECT_EQ(GetLanguageFontPath(c.font), labelsOn(m)[0]->getFntFile());
        EXPECT_EQ(eng::Point(0.f, 150.f), labelsOn(m)[0]->getPosition()) << "unmarked: at x = 0";
    }

    // Both marks overlap at -w / 2; a miss leaves the health bar alone.
    CMonster* m = monster(3200, 520, 420);
    // Starts from a value other than full, so an unwanted change by the miss below would show.
    m->setperlife(0.8f);
    // A percentage of -1 means that no health came with the result. The text and both marks make
    // three labels.
    combat().PlayUIDamageNumber(hero, m, "+", GetLanguageFontPath("Font/6.fnt").c_str(), -1, 1, 1);
    EXPECT_EQ(3u, labelsOn(m).size());
    EXPECT_FLOAT_EQ(0.8f, m->getperlife());

    // Under shield 4 another actor's text is left out, but its health bar still moves.
    shield(4, true);
    CMonster* quiet = monster(3201, 540, 420);
    combat().PlayUIDamageNumber(other, quiet, "-3", f1.c_str(), 25, 0, 0);
    EXPECT_TRUE(labelsOn(quiet).empty());
    EXPECT_FLOAT_EQ(0.25f, quiet->getperlife());
    // There is no actor to judge here, so shield 4 does not hide the text, although the same
    // target stayed empty a moment ago.
    combat().PlayUIDamageNumber(nullptr, quiet, "-3", f1.c_str(), 20, 0, 0);
    EXPECT_EQ(1u, labelsOn(quiet).size()) << "a result without a recorded attacker is shown";

    // Empty text or font, or a font that cannot be built: nothing, marks included.
    CMonster* none = monster(3202, 560, 420);
    // Shield 4 is still on but does not apply to the hero, so only the empty text or the unusable
    // font can keep these labels away. Both marks are requested each time, to show that none is
    // left without its number.
    combat().PlayUIDamageNumber(hero, none, "", f1.c_str(), 10, 1, 1);
    combat().PlayUIDamageNumber(hero, none, "-1", "", 10, 1, 1);
    combat().PlayUIDamageNumber(hero, none, "-1", "Font/missing.fnt", 10, 1, 1);
    EXPECT_TRUE(labelsOn(none).empty());
}

// Drives the label by hand with chosen time steps, so that each phase is entered and left at a
// known moment. Phase 1 grows, 2 shrinks, 3 holds, and 4 rises and fades.
TEST_F(CombatEffects, TheFloatingLabelGrowsShrinksHoldsRisesAndGoes)
{
    CMonster* slime = monster(3001, 480, 400);
    combat().PlayUIDamageNumber(hero, slime, "-9", GetLanguageFontPath("Font/1.fnt").c_str(), 50, 0, 0);
    ASSERT_EQ(1u, labelsOn(slime).size());
    DamageNumberLabel* label = labelsOn(slime)[0];
    // The last update takes the label off its parent, which may be what keeps it alive. This
    // reference lets the test still ask for its parent afterwards.
    label->retain();
    EXPECT_EQ(1, label->getAnimPhase());
    label->update(0.01f);
    EXPECT_EQ(2, label->getAnimPhase());
    EXPECT_FLOAT_EQ(2.f, label->getScaleX());
    // Shrinking from 2 to 1 takes 0.05 s, so halfway through, at 0.025 s, the scale is 1.5.
    label->update(0.025f);
    EXPECT_NEAR(1.5f, label->getScaleX(), 1e-4f);
    // 0.025 + 0.03 = 0.055 s is past the 0.05 s of shrinking, so the label is at its exact normal
    // size and not slightly below it.
    label->update(0.03f);
    EXPECT_EQ(3, label->getAnimPhase()) << "normal size within 0.05 s";
    EXPECT_FLOAT_EQ(1.f, label->getScaleX());
    // 0.39 s is just short of the 0.4 s hold, and the next 0.02 s goes past it.
    label->update(0.39f);
    EXPECT_EQ(3, label->getAnimPhase());
    label->update(0.02f);
    EXPECT_EQ(4, label->getAnimPhase()) << "held 0.4 s";
    // Taken after phase 4 has begun, so the difference below is the rise of one step: 0.05 s x
    // 1000 = 50 units.
    const float y = label->getPositionY();
    label->update(0.05f);
    EXPECT_NEAR(y + 50.f, label->getPositionY(), 1e-3f) << "1000 units a second upwards";
    EXPECT_LT(label->getOpacity(), 255);
    EXPECT_EQ(slime, label->getParent());
    // The second step brings the phase to 0.1 s, beyond the 0.09 s fade, so this update removes
    // the label.
    label->update(0.05f);
    EXPECT_EQ(nullptr, label->getParent()) << "gone after its 0.09 s fade";
    label->release();
}

TEST_F(CombatEffects, FontPathsFollowTheLanguageTag)
{
    // The language is shared by the whole process, so the previous one is put back at the end for
    // later tests.
    const Language saved = GetCurrentLanguage();
    // This language adds no tag, so the path comes back unchanged.
    _SetCurrentLanguage(LT_CHS);
    EXPECT_EQ("Font/1.fnt", GetLanguageFontPath("Font/1.fnt"));
    _SetCurrentLanguage(LT_EN);
    const std::string tag = GetLanguageTypeString(LT_EN);
    ASSERT_FALSE(tag.empty());
    // The tag becomes a directory directly before the file name. In a path without a directory, as
    // in the next check, it comes first.
    EXPECT_EQ("Font/" + tag + "/1.fnt", GetLanguageFontPath("Font/1.fnt"));
    EXPECT_EQ(tag + "/x.fnt", GetLanguageFontPath("x.fnt"));
    _SetCurrentLanguage(saved);
}
