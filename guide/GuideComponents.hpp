#pragma once
// Makes the tutorial's components loadable from documents: the highlight frames and their image, the hand and
// its picture, the manager's saver and UI binding, and the guide dialog panel, and registers the tutorial as
// the state's (InstallGuideTutorial). Called once at start-up (and by tests); registering again is harmless.
namespace ore::Lintor {

void RegisterGuideComponents();

}  // namespace ore::Lintor
