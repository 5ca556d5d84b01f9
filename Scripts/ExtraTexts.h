// The texts of the settings screen, the statistics dialog, the first-level guide and the daily
// puzzle, seven entries each in the order of Translation::language.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "Scripts/Translation.h"

// Holds on-screen wording as constant tables, one table per phrase, and picks the current
// language's entry from a table passed to it. The members are all static, so no object is needed
// and the only changing state read is Translation::languageindex. A caller names a table, passes
// it to In and copies or formats what comes back; FirstLevelGuide does this when it starts and
// again at each step. The choice is made at the call, so a label filled earlier keeps its old
// language until it is assigned again.
struct ExtraTexts {
    using Texts = std::array<std::string, 7>;

    // The entry of the current language.
    static const std::string& In(const Texts& texts) {
        // Clamping comes before the cast: an index of -1 gives entry 0 and 9 gives entry 6, while
        // -1 cast first would become a huge size_t far past the array. The 6 is the last index of
        // Texts and has to change with its size. The result refers into the table passed in, so
        // that table must outlive the reference; the static ones here do.
        return texts[size_t(std::clamp(Translation::languageindex, 0, 6))];
    }

    // Entries count in reading order across the wrapped rows: 0 English, 1 French, 2 Russian, 3
    // Spanish, 4 Portuguese, 5 German, 6 Italian. An eighth entry does not compile, but a missing
    // one does and leaves the last string empty.
    static inline const Texts m_settings = {"Settings",    "Réglages",      "Настройки",
                                            "Ajustes",     "Configurações", "Einstellungen",
                                            "Impostazioni"};
    static inline const Texts m_sound = {"Sound", "Son", "Звук", "Sonido", "Som", "Ton", "Suono"};
    // "Idioma" stands twice on purpose, for Spanish (3) and Portuguese (4). Dropping one would
    // move "Sprache" to 4 and "Lingua" to 5, and leave Italian with an empty label.
    static inline const Texts m_language = {"Language", "Langue",  "Язык",  "Idioma",
                                            "Idioma",   "Sprache", "Lingua"};
    static inline const Texts m_contrast = {"High-contrast tiles",      "Tuiles très contrastées",
                                            "Контрастные плитки",       "Fichas de alto contraste",
                                            "Peças de alto contraste",  "Kontrastreiche Steine",
                                            "Tessere ad alto contrasto"};
    // The Spanish and Italian words differ only in their accent, SÍ at 3 and SÌ at 6, so they are
    // not interchangeable.
    static inline const Texts m_on = {"ON", "OUI", "ВКЛ", "SÍ", "SIM", "AN", "SÌ"};
    static inline const Texts m_off = {"OFF", "NON", "ВЫКЛ", "NO", "NÃO", "AUS", "NO"};

    static inline const Texts m_stats = {"Statistics",   "Statistiques", "Статистика",
                                         "Estadísticas", "Estatísticas", "Statistik",
                                         "Statistiche"};
    static inline const Texts m_wordsFound = {
        "Words found",      "Mots trouvés",     "Найдено слов",  "Palabras encontradas",
        "Palavras achadas", "Gefundene Wörter", "Parole trovate"};
    static inline const Texts m_levelsDone = {
        "Levels completed",  "Niveaux terminés", "Пройдено уровней",  "Niveles superados",
        "Níveis concluídos", "Geschaffte Level", "Livelli completati"};
    static inline const Texts m_letterHints = {
        "Letter hints",   "Indices lettre",   "Подсказки-буквы", "Pistas de letra",
        "Dicas de letra", "Buchstabenhilfen", "Aiuti lettera"};
    static inline const Texts m_wordHints = {
        "Word hints",       "Indices mot", "Подсказки-слова", "Pistas de palabra",
        "Dicas de palavra", "Worthilfen",  "Aiuti parola"};
    static inline const Texts m_shuffles = {"Shuffles", "Mélanges", "Перемешивания", "Mezclas",
                                            "Misturas", "Mischen",  "Mescolamenti"};
    static inline const Texts m_coinsEarned = {
        "Coins earned",  "Pièces gagnées",   "Монет получено",   "Monedas ganadas",
        "Moedas ganhas", "Verdiente Münzen", "Monete guadagnate"};
    static inline const Texts m_coinsSpent = {
        "Coins spent",   "Pièces dépensées",   "Монет потрачено", "Monedas gastadas",
        "Moedas gastas", "Ausgegebene Münzen", "Monete spese"};
    static inline const Texts m_all = {"All languages",     "Toutes les langues", "Все языки",
                                       "Todos los idiomas", "Todos os idiomas",   "Alle Sprachen",
                                       "Tutte le lingue"};

    // FirstLevelGuide::Show picks the four guide texts by the step's distance from Step::Tiles, so
    // this one is 0 and the photo's is 1. The next button is hidden during this step, so the
    // wording must ask for taps, not for a button.
    static inline const Texts m_guideTiles = {
        "Tap these tiles in order to spell the first word.",
        "Touchez ces tuiles dans l'ordre pour écrire le premier mot.",
        "Нажимайте на эти плитки по порядку, чтобы составить первое слово.",
        "Toca estas fichas en orden para formar la primera palabra.",
        "Toque nestas peças em ordem para formar a primeira palavra.",
        "Tippe diese Steine der Reihe nach an, um das erste Wort zu bilden.",
        "Tocca queste tessere in ordine per comporre la prima parola."};
    // The praise is earned: the guide moves here only when no tile of the word is left to tap and
    // the word's slot holds the solved marker.
    static inline const Texts m_guidePhoto = {
        "Well done! The photo is the clue to the four words of each stage.",
        "Bravo ! La photo est l'indice des quatre mots de chaque étape.",
        "Отлично! Фото — подсказка к четырём словам каждого этапа.",
        "¡Muy bien! La foto es la pista de las cuatro palabras de cada etapa.",
        "Muito bem! A foto é a pista das quatro palavras de cada etapa.",
        "Gut gemacht! Das Foto ist der Hinweis auf die vier Wörter jeder Stufe.",
        "Ottimo! La foto è l'indizio delle quattro parole di ogni fase."};
    static inline const Texts m_guideCoins = {
        "Every word found earns coins. Here is your purse.",
        "Chaque mot trouvé rapporte des pièces. Voici votre bourse.",
        "За каждое найденное слово вы получаете монеты. Вот ваш кошелёк.",
        "Cada palabra encontrada da monedas. Aquí está tu monedero.",
        "Cada palavra achada dá moedas. Aqui está a sua carteira.",
        "Jedes gefundene Wort bringt Münzen. Hier ist dein Geldbeutel.",
        "Ogni parola trovata fa guadagnare monete. Ecco il tuo borsellino."};
    // The last step: the button after it finishes the guide and stores it as seen. The word in
    // capitals stands for the HELP button the ring surrounds at that moment.
    static inline const Texts m_guideHelp = {
        "Stuck? HELP spends coins on a letter, a whole word or a shuffle.",
        "Bloqué ? AIDE dépense des pièces pour une lettre, un mot entier ou un mélange.",
        "Застряли? ПОДСКАЗКА откроет букву, целое слово или перемешает плитки за монеты.",
        "¿Atascado? AYUDA gasta monedas en una letra, una palabra entera o una mezcla.",
        "Travou? AJUDA gasta moedas numa letra, numa palavra inteira ou numa mistura.",
        "Festgefahren? HILFE gibt für Münzen einen Buchstaben, ein ganzes Wort oder mischt.",
        "Bloccato? ASSISTENZA spende monete per una lettera, una parola intera o un mescolamento."};
    // Read once, in FirstLevelGuide::Start, and left unchanged through the steps.
    static inline const Texts m_skip = {"SKIP",  "PASSER",       "ПРОПУСТИТЬ", "OMITIR",
                                        "PULAR", "ÜBERSPRINGEN", "SALTA"};
    // Also set once at the start, so the same wording has to suit the photo, coins and help steps
    // alike.
    static inline const Texts m_gotIt = {"GOT IT",  "COMPRIS",    "ПОНЯТНО", "ENTENDIDO",
                                         "ENTENDI", "VERSTANDEN", "CAPITO"};

    static inline const Texts m_daily = {"Daily puzzle",    "Défi du jour",   "Задание дня",
                                         "Reto diario",     "Desafio diário", "Tagesrätsel",
                                         "Sfida del giorno"};
    static inline const Texts m_dailySolved = {
        "Daily puzzle solved!",     "Défi du jour réussi !",     "Задание дня решено!",
        "¡Reto diario resuelto!",   "Desafio diário resolvido!", "Tagesrätsel gelöst!",
        "Sfida del giorno risolta!"};
    // {0}: consecutive days with the daily puzzle solved.
    static inline const Texts m_inARow = {
        "Days in a row: {0}", "Jours d'affilée : {0}", "Дней подряд: {0}",   "Días seguidos: {0}",
        "Dias seguidos: {0}", "Tage in Folge: {0}",    "Giorni di fila: {0}"};
    // {0}: the coins today's puzzle pays (20 to 50, which Russian counts with "монет").
    static inline const Texts m_plusCoins = {"+{0} coins",   "+{0} pièces", "+{0} монет",
                                             "+{0} monedas", "+{0} moedas", "+{0} Münzen",
                                             "+{0} monete"};
    static inline const Texts m_comeBack = {
        "Come back tomorrow", "Revenez demain", "Возвращайтесь завтра", "Vuelve mañana",
        "Volte amanhã",       "Bis morgen",     "Torna domani"};
    static inline const Texts m_rewardKept = {
        "The reward could not be saved yet; it is kept for later.",
        "La récompense n'a pas encore pu être enregistrée ; elle est gardée pour plus tard.",
        "Награду пока не удалось сохранить; она не пропадёт.",
        "La recompensa aún no se pudo guardar; se guarda para más tarde.",
        "A recompensa ainda não pôde ser salva; fica guardada para depois.",
        "Die Belohnung konnte noch nicht gespeichert werden; sie bleibt für später.",
        "La ricompensa non è ancora stata salvata; resta per dopo."};
};
