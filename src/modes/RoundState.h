#pragma once

// How one racer's round stands.
enum class RoundState { RUNNING = 0, FINISH = 1, DEAD = 2 };
