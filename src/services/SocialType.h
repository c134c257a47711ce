/*
 * Names the login services by which SocialManager picks a handler.
 */
#pragma once

enum class SocialType : int { FACEBOOK = 0, GOOGLE = 1 };
