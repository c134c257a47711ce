/*
 * Both functions swap in a new switches object rather than editing the live one, so a pointer
 * taken earlier keeps its old values.
 */
#include "data/AppConfig.h"

#include "data/SavedRecord.h"

std::shared_ptr<AppConfig> AppConfig::CONFIG = std::make_shared<AppConfig>();

void AppConfig::InitAppConfig() {
  auto config = std::make_shared<AppConfig>();
  SavedRecord::Load(PREF_APP_CONFIG, *config, "AppConfig");
  CONFIG = config;
}

void AppConfig::SaveNewConfig(const AppConfig& config) {
  SavedRecord::Save(PREF_APP_CONFIG, config);
  CONFIG = std::make_shared<AppConfig>(config);
}
