/*
 * Passes clicks on the notice's social buttons on to SocialLinks.
 */
#include "shell/noticeScript.hpp"

#include "shell/SocialLinks.hpp"

void noticeScript::onVisitFaceBookClicked() {
    SocialLinks::openFacebook();
}

void noticeScript::onVisitInstagramClicked() {
    SocialLinks::openInstagram();
}
