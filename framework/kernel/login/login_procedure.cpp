/*
 * Ties the login flag to the data managers' save switch and answers their questions about the
 * login.
 */
#include "framework/kernel/login/login_procedure.h"

#include "framework/kernel/datamgr/data_manager_pool.h"

namespace gf {

ILoginProcedure::~ILoginProcedure() {
    if (OnDestroyed) OnDestroyed(this);
}

void ILoginProcedure::SetIsLogining(bool on) {
    isLogining_ = on;
    DataManagerPool::SetSaveDisabled(on);
}

void ILoginProcedure::AnswerDataSync(DataSyncHooks& hooks,
                                     std::function<ILoginProcedure*()> current) {
    // The hooks keep the getter, not a procedure pointer, so each query sees whichever procedure
    // is current then.
    hooks.hasLoginProcedure = [current] { return current() != nullptr; };
    hooks.isLogining = [current] {
        ILoginProcedure* p = current();
        return p && p->IsLogining();
    };
    hooks.accountType = [] { return accountType; };
}

}  // namespace gf
