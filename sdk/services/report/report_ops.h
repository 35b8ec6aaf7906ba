// The report senders, one entry each (format: sdk/core/op_table.h), and the pass-through
// family of typed JSON events.
#pragma once

#include <string>

#include "sdk/core/op_table.h"

// Each X(...) row is one operation, and report_senders.cpp expands the list twice, so a change
// here alters the bridge and the manager together. Parameter and argument lists are parenthesised
// so that their commas stay inside one macro argument, and the second list must name the
// parameters of the first in the same order. Overloads such as the two OnEvent rows share the name
// and the quoted method string, so only the parameters tell them apart: the longer row passes
// (event_id, label, n). Every row but the last needs its trailing backslash, and a // comment
// inside the list would swallow the rows after it.
#define SDK_REPORT_OPS(X)                                                                         \
    X(N, void, OnEvent, (const std::string& event_id, const std::string& label),                  \
      (event_id, label), BaseActivityHelper, "onEvent", QUIET)                                    \
    X(N, void, OnEvent, (const std::string& event_id, const std::string& label, int n),           \
      (event_id, label, n), BaseActivityHelper, "onEvent", QUIET)                                 \
    X(N, void, OnEventDuration, (const std::string& event_id, int ms), (event_id, ms),            \
      BaseActivityHelper, "onEventDuration", QUIET)                                               \
    X(N, void, OnEventDuration, (const std::string& event_id, const std::string& label, int ms),  \
      (event_id, label, ms), BaseActivityHelper, "onEventDuration", QUIET)                        \
    X(N, void, OnEventOnlyOnce, (const std::string& event_id, const std::string& label),          \
      (event_id, label), BaseActivityHelper, "onEventOnlyOnce", QUIET)                            \
    X(N, void, OnEventOnlyOnce, (const std::string& event_id, const std::string& label, int n),   \
      (event_id, label, n), BaseActivityHelper, "onEventOnlyOnce", QUIET)                         \
    X(N, void, TrackVideoStatic, (int type), (type), AdsManagerTemplate, "trackVideoStatic",      \
      QUIET)                                                                                      \
    X(N, void, OnEventHomeApp, (), (), GameActHelper, "onEventHomeApp", LOG)                      \
    X(N, void, OnNewEvent, (const std::string& eventId), (eventId), BaseActivityHelper,           \
      "onNewEvent", QUIET)                                                                        \
    X(N, void, OnNewEvent, (const std::string& eventId, const std::string& jsonProperties),       \
      (eventId, jsonProperties), BaseActivityHelper, "onNewEvent", QUIET)                         \
    X(N, void, OnNewEventOnlyOnce, (const std::string& eventId), (eventId), BaseActivityHelper,   \
      "onNewEventOnlyOnce", QUIET)                                                                \
    X(N, void, OnNewEventOnlyOnce,                                                                \
      (const std::string& eventId, const std::string& jsonProperties), (eventId, jsonProperties), \
      BaseActivityHelper, "onNewEventOnlyOnce", QUIET)

// NewReport_<event>(record): MODE entries stamp mode_name before sending, PLAIN ones do not.
#define SDK_REPORT_PASS_THROUGH(MODE, PLAIN)                                                       \
    MODE(game_unlock)                                                                              \
    MODE(game_loadstart) MODE(game_loadover) MODE(game_loadfail) MODE(game_click) MODE(            \
        game_round_start) MODE(game_round_complete) MODE(item_get) MODE(item_cost) MODE(item_use)  \
        MODE(tools_fail) MODE(tools_use) MODE(activity_warmup) MODE(activity_unlock) MODE(         \
            activity_enter) MODE(activity_start) MODE(activity_fail) MODE(activity_success)        \
            MODE(activity_reward) MODE(activity_reset) MODE(activity_giveup) MODE(                 \
                activity_complete) MODE(develop_levelup) MODE(element_use) MODE(element_result)    \
                MODE(insert_all) MODE(insert_nonet) MODE(insert_select) MODE(insert_show) PLAIN(   \
                    tools_unlock) PLAIN(live_activity_start) PLAIN(live_activity_click)            \
                    PLAIN(live_activity_update) PLAIN(live_activity_complete) PLAIN(develop_trail) \
                        PLAIN(develop_unlock) PLAIN(develop_use) PLAIN(element_show) PLAIN(        \
                            game_ui_sort) PLAIN(res_downloadstart) PLAIN(res_downloadover)         \
                            PLAIN(res_downloadfail) PLAIN(res_read_fail) PLAIN(mail_check) PLAIN(  \
                                mail_delete) PLAIN(mail_receive) PLAIN(insert_show_level)          \
                                PLAIN(inters_click) PLAIN(tcp_delay) PLAIN(login_register) PLAIN(  \
                                    login_bind) PLAIN(login_request) PLAIN(login_success)          \
                                    PLAIN(login_fail) PLAIN(login_enterfsm) PLAIN(login_leavefsm)  \
                                        PLAIN(login_sdk) PLAIN(login_startserver)                  \
                                            PLAIN(login_server) PLAIN(login_startsyndata) PLAIN(   \
                                                login_SynDatachangeuser) PLAIN(login_focusupdate)  \
                                                PLAIN(login_focusupload) PLAIN(                    \
                                                    login_synData_needUpdateData)                  \
                                                    PLAIN(login_syndata_needuploaddata) PLAIN(     \
                                                        login_syndata_actionsuccess)               \
                                                        PLAIN(login_syndata_fsmsuccess) PLAIN(     \
                                                            login_nethttperror)                    \
                                                            PLAIN(login_download_request) PLAIN(   \
                                                                login_download_success)            \
                                                                PLAIN(login_download_fail) PLAIN(  \
                                                                    login_upload_request)          \
                                                                    PLAIN(login_upload_success)    \
                                                                        PLAIN(login_upload_fail)
