/*
 * Cuts a list compiled into the program into entries and answers name checks and filtering from
 * one WordFilter built over them. The three public methods share that filter, which is built on
 * first use and never changed afterwards.
 */
#include "round/chat/BadWordsMobile.h"

#include "round/chat/WordFilter.h"

namespace bingo::round {
namespace {

// 148 entries; some repeat, which changes no answer.
constexpr const char* kBuiltInList =
    "ass,arse,anus,bitch,bastard,bollock,bugger,butt,cock,crap,cunt,damn,dick,dildo,dyke,fag,"
    "faggot,feck,fuck,fucker,fudge,goddamn,hell,homo,jerk,knob,labia,nigga,nigger,penis,piss,"
    "poop,porn,prick,pube,pussy,queer,rape,rapist,scrotum,semen,sex,shit,slut,smegma,spunk,tit,"
    "tits,turd,twat,vagina,wank,wanker,whore,boob,boobs,balls,bimbo,bloody,blowjob,boner,cum,"
    "clit,coon,douche,hoe,horny,jizz,kike,milf,muff,nazi,orgasm,pecker,pedo,pimp,poon,queef,"
    "retard,rimjob,skank,slag,sodomy,spic,tosser,tranny,wetback,wench,arsehole,asshole,bellend,"
    "bitchy,cooch,crappy,cumshot,dago,dumbass,fanny,gook,gringo,honky,hooker,jackass,kinky,lesbo,"
    "minge,moron,nipple,nudes,numbnuts,pansy,paki,perv,pissed,prat,schlong,wazzock,shag,fuck*,"
    "shit*,bitch*,cunt*,dick*,cock*,piss*,wank*,slut*,whore*,twat*,nigg*,fagg*,pussy*,prick*,"
    "bastard*,arse*,crap*,jizz*,*fuck,*shit,*hole,*fuck*,*shit*,fuck,shit,ass,cunt,dick,bitch";

// Cuts at commas and skips empty pieces, so "a,,b" gives "a" and "b". For "ab,c" the first cut is
// at 2 and start moves to 3; no comma follows, so the end, 4, serves as the cut, and start = 5
// ends the loop. Spaces are not trimmed, so the list must have none around its commas.
std::vector<std::string> cutApart(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t at = list.find(',', start);
        if (at == std::string_view::npos) at = list.size();
        if (at > start) out.emplace_back(list.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

// The filter lives until the program ends, so the reference that entries() hands out stays valid
// between calls.
const WordFilter& builtIn() {
    static const WordFilter filter(cutApart(kBuiltInList));
    return filter;
}

} // namespace

std::string BadWordsMobile::badwordReplacement = "****";
bool BadWordsMobile::removeBadWords = false;

const std::vector<std::string>& BadWordsMobile::entries() { return builtIn().entries(); }

bool BadWordsMobile::checkBadWord(std::string_view text) { return builtIn().holdsBadWord(text); }

std::string BadWordsMobile::Filter(std::string_view text) {
    // The list is fixed, but the replacement and the removal flag are read anew on each call.
    return builtIn().filter(text, badwordReplacement, removeBadWords);
}

} // namespace bingo::round
