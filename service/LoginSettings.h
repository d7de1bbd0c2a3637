#pragma once
// The build's login settings: the ids of each build kind at the game service
// and the social network, the content folders, the product's own web page
// app id, and the client file's own address (its version and protocol).
// Values come from the program's settings; nothing here is a secret.
#include <string>

namespace svc {

struct BuildIds {
    std::string gameId;
    std::string appId;
    std::string appUrl;  // the canvas page
    std::string appPath; // the content folder on the content store
};

struct LoginSettings {
    BuildIds production{"bingo-glimmo", "400100200300", "https://apps.social.local/bingoglimmo/", "/bingo/"};
    BuildIds dev{"bingo-glimmo-dev", "400100200301", "https://apps.social.local/bingoglimmodev/", "/bingodev/"};
    // One QA folder for the bootstrap and the content URLs alike.
    BuildIds qa{"bingo-glimmo-qa", "400100200302", "https://apps.social.local/bingoglimmoqa/", "/bingoqa/"};
    std::string ownWebAppId = "400100200309";
    // The client file's own address, e.g. "https://cdn.local/bingo/game._v1234.swf".
    std::string clientUrl;
    std::string graphHost = "graph.social.local";
    std::string portavaDefaultAvatar = "https://portava.local/img/avatar_small.png";
    // The silhouette shown for a player without a social-network picture.
    std::string defaultAvatar = "https://static.social.local/img/default_avatar.png";
    // The page parameter that carries a site account's login proof.
    std::string siteLoginProofParameter = "qor_login_proof";
    // The product's own web site, where a web guest registers.
    std::string siteUrl = "https://www.bingoglimmo.local";
    // The content and rooms version.
    std::string contentVersion = "3.4";
};

} // namespace svc
