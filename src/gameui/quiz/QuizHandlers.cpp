// The quiz's messages of the rank-list module, passed to the quiz model.
#include "gameui/quiz/CQuestionManager.h"
#include "protocol/pk_toplist.h"

namespace pk {

// These handlers dereference msg unchecked, so it must not be null.
void OnGS2U_AnswerReady(GS2U_AnswerReady* msg) { CQuestionManager::instance()->OnGS2U_AnswerReady(*msg); }
// The model copies the whole message, so msg need only live for this call.
void OnGS2U_AnswerQuestion(GS2U_AnswerQuestion* msg) { CQuestionManager::instance()->OnGS2U_AnswerQuestion(*msg); }
void OnGS2U_AnswerClose(GS2U_AnswerClose* msg) { CQuestionManager::instance()->OnGS2U_AnswerClose(*msg); }
void OnGS2U_AnswerTopList(GS2U_AnswerTopList* msg) { CQuestionManager::instance()->OnGS2U_AnswerTopList(*msg); }
// The model's method for this message has no "On" in its name, unlike the other five.
void OnU2GS_AnswerCommitRet(U2GS_AnswerCommitRet* msg) { CQuestionManager::instance()->U2GS_AnswerCommitRet(*msg); }
void OnU2GS_AnswerSpecialRet(U2GS_AnswerSpecialRet* msg)
{
    CQuestionManager::instance()->OnU2GS_AnswerSpecialRet(*msg);
}

}  // namespace pk
