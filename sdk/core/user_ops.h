// The account operations the SDK root's switches use: one entry each (format: op_table.h).
// The account manager's other operations join this list with their own issue.
#pragma once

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
