/*
 * Sends one impression event per enable; without an SDK nothing happens.
 */
#include "services/log_reward_event.h"

#include "platform/engine/scene.h"
#include "platform/sdk/ad_sdk.h"

void LogRewardEvent::OnEnable() {
  if (engine::AdSdk* sdk = services().ads) sdk->ReportEvent("reward_page_impression");
}
