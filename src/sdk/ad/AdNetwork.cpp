/*
 * Forwards the provider interface to the static AdSdk bridge, which holds all state.
 */
#include "sdk/ad/AdNetwork.h"

#include "sdk/ad/AdSdk.h"

AdNetwork::AdNetwork() { AdSdk::Init(); }

void AdNetwork::RewardVideo() { AdSdk::LoadRewardVideoAd(); }
