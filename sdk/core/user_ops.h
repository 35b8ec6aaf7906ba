// The account operations: the ones the SDK root's switches use, then the rest, one entry each
// (format: op_table.h).
#pragma once

#include <string>
#include <vector>

#include "sdk/core/value_text.h"

// An operation list that generates nothing by itself: the X passed in decides what each entry
// becomes, so one table can yield both declarations and bodies. An entry fills eight slots: kind,
// return type, method name, parameters, call arguments, native class, native method name and log
// mode. Parameters and arguments stand in their own parentheses so that their commas do not split
// the entry; LoginComStatic, for example, passes (int inOrOut) and (inOrOut), and the names in
// both must agree. Each line but the last ends in a backslash, and a // comment between entries
// would swallow the lines after it.
#define SDK_USER_CORE_OPS(X)                                                                   \
    X(N, bool, IsShowShare, (), (), GameActHelper, "isShowShare", LOG)                         \
    X(N, bool, ShowLogin, (), (), GameActHelper, "showLogin", LOG)                             \
    X(N, void, LoginComStatic, (int inOrOut), (inOrOut), GameActHelper, "loginComStatic", LOG) \
    X(N, bool, IsShowFeedback, (), (), GameActHelper, "isShowFeedback", LOG)                   \
    X(N, void, ShowFeedback, (), (), GameActHelper, "showFeedback", LOG)                       \
    X(N, bool, IsRequestLocationInEeaOrUnknownStatic, (), (), GameActHelper,                   \
      "isRequestLocationInEeaOrUnknownStatic", LOG)                                            \
    X(N, void, ShowGDPRDialogStatic, (), (), GameActHelper, "showGDPRDialogStatic", LOG)       \
    X(N, bool, IsShowEvaluate, (), (), GameActHelper, "isShowEvaluate", LOG)

// The rest of the account family (format: op_table.h). NC entries: the manager writes its own
// body; the QUIET ones among them also write the bridge line themselves, without the secret
// argument or the token-bearing record.
#define SDK_USER_MORE_OPS(X)                                                                       \
    X(N, int, GetShareMode, (), (), GameActHelper, "getShareMode", LOG)                            \
    X(N, void, ShareImage,                                                                         \
      (const std::string& title, const std::string& content, const std::string& url,               \
       const std::string& imgFile),                                                                \
      (title, content, url, imgFile), GameActHelper, "shareImage", LOG)                            \
    X(N, void, ShareText,                                                                          \
      (const std::string& title, const std::string& content, const std::string& url),              \
      (title, content, url), GameActHelper, "shareText", LOG)                                      \
    X(N, OptString, GetShareUrl, (), (), GameActHelper, "getShareUrl", LOG)                        \
    X(N, void, ShareApp,                                                                           \
      (int Sharetype, const std::string& title, const std::string& content,                        \
       const std::string& imgFile, const std::vector<std::string>& Args, int count),               \
      (Sharetype, title, content, imgFile, Args, count), ShareHelper, "shareApp", LOG)             \
    X(N, void, ShowUpdateDalogStatic, (), (), GameActHelper, "showUpdateDalogStatic", LOG)         \
    X(N, int, GetEvaluateMode, (), (), GameActHelper, "getEvaluateMode", LOG)                      \
    X(N, void, ShowEvaluate, (), (), GameActHelper, "showEvaluate", LOG)                           \
    X(N, void, CheckNeedCertification, (), (), GameActHelper, "checkNeedCertification", LOG)       \
    X(N, void, ShowCertification, (), (), GameActHelper, "showCertification", LOG)                 \
    X(N, int, LoginServerStateStatic, (), (), GameActHelper, "loginServerStateStatic", LOG)        \
    X(N, void, LoginAppServerStatic, (), (), GameActHelper, "loginAppServerStatic", LOG)           \
    X(N, void, LoginUploadUserDataStatic,                                                          \
      (const std::string& keyInfo, const std::string& valueInfo), (keyInfo, valueInfo),            \
      GameActHelper, "loginUploadUserDataStatic", LOG)                                             \
    X(N, void, LoginGetUserDataStatic, (const std::string& keyInfo), (keyInfo), GameActHelper,     \
      "loginGetUserDataStatic", LOG)                                                               \
    X(NC, OptString, LoginGetCurrentUserInfo, (), (), GameActHelper, "loginGetCurrentUserInfo",    \
      QUIET)                                                                                       \
    X(N, void, LoginDismissDialog, (), (), GameActHelper, "loginDismissDialog", LOG)               \
    X(N, int, GetUnderAgeLimitLevelStatic, (), (), GameActHelper, "getUnderAgeLimitLevelStatic",   \
      LOG)                                                                                         \
    X(N, void, ShowEligibleAgeAlertStatic, (), (), GameActHelper, "showEligibleAgeAlertStatic",    \
      LOG)                                                                                         \
    X(NC, int, GetOrganicInstallStatic, (), (), GameActHelper, "getOrganicInstallStatic", LOG)     \
    X(NC, void, GameServiceUnlockAchievements,                                                     \
      (int atype, const std::string& achievementId, int increment),                                \
      (atype, achievementId, increment), GameActHelper, "gameServiceUnlockAchievements", LOG)      \
    X(NC, void, GameServiceShowAchievements, (), (), GameActHelper, "gameServiceShowAchievements", \
      LOG)                                                                                         \
    X(NC, bool, GameServiceIsShowAchievements, (), (), GameActHelper,                              \
      "gameServiceIsShowAchievements", LOG)                                                        \
    X(NC, void, GameShareDynamicLinks, (const std::string& aJson), (aJson), GameActHelper,         \
      "gameShareDynamicLinks", LOG)                                                                \
    X(NC, OptString, GameGetCurDynamicLinks, (), (), GameActHelper, "gameGetCurDynamicLinks", LOG) \
    X(N, bool, IsShowForeignPolicy, (), (), GameActHelper, "isShowForeignPolicy", LOG)             \
    X(N, void, GotoPrivacyPolicyForeignStatic, (), (), GameActHelper,                              \
      "gotoPrivacyPolicyForeignStatic", LOG)                                                       \
    X(N, void, GotoTermsServiceForeignStatic, (), (), GameActHelper,                               \
      "gotoTermsServiceForeignStatic", LOG)                                                        \
    X(N, void, DoAccountLoginOffStatic, (), (), GameActHelper, "doAccountLoginOffStatic", LOG)     \
    X(N, void, DoAccountLoginOffSuccessStatic, (), (), GameActHelper,                              \
      "doAccountLoginOffSuccessStatic", LOG)                                                       \
    X(N, void, ServerLoginShowUserCenterStatic, (), (), GameActHelper,                             \
      "serverLoginShowUserCenterStatic", LOG)                                                      \
    X(N, void, ServerLoginAppStatic, (), (), GameActHelper, "serverLoginAppStatic", LOG)           \
    X(N, void, ServerLoginAppOtherTypeStatic, (int atype), (atype), GameActHelper,                 \
      "serverLoginAppOtherTypeStatic", LOG)                                                        \
    X(N, void, ServerLoginSupportItemInfoStatic, (), (), GameActHelper,                            \
      "serverLoginSupportItemInfoStatic", LOG)                                                     \
    X(NC, void, ServerNoUiLoginAppStatic,                                                          \
      (const std::string& atype, const std::string& openId, const std::string& unionPassword),     \
      (atype, openId, unionPassword), GameActHelper, "serverNoUiLoginAppStatic", QUIET)            \
    X(N, void, ServerLoginGetUnionCodeStatic,                                                      \
      (const std::string& atype, const std::string& enumber), (atype, enumber), GameActHelper,     \
      "serverLoginGetUnionCodeStatic", LOG)                                                        \
    X(N, void, ServerLoginExitStatic, (), (), GameActHelper, "serverLoginExitStatic", LOG)         \
    X(N, void, ServerLoginStateStatic, (), (), GameActHelper, "serverLoginStateStatic", LOG)       \
    X(NC, OptString, ServerLoginGetUserInfoStatic, (), (), GameActHelper,                          \
      "serverLoginGetUserInfoStatic", QUIET)                                                       \
    X(A, void, SetFirebaseUserPropertyStatic, (const std::string& key, const std::string& value),  \
      (key, value), GameActHelper, "", QUIET)                                                      \
    X(N, void, SetUserPropertyStatic, (const std::string& ekey, const std::string& evalue),        \
      (ekey, evalue), GameActHelper, "setUserPropertyStatic", LOG)
