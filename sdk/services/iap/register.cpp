/*
 * Adds the purchase button to the component registry it is given.
 */
#include "sdk/services/iap/register.h"

#include "sdk/services/iap/iap_button.h"

namespace sdk {

void RegisterIapComponents(eng::ComponentRegistry& registry) {
    registry.add<IAPButton>();
}

}  // namespace sdk
