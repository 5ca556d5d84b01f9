// The game's one store of process-wide state: current language, level, hint target and colour
// indices, the counters of the stage in play, the loaded level's photos and word files, the
// language names and line keys, the colour palettes, the coin tables and the interface texts.
// Every screen reads and writes these fields directly. They keep their values across scene loads.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

// A component only so that a scene may carry it; it has no instance state and nothing uses an
// instance.
class Translation : public engine::Component {
public:
    using String16 = engine::String16;
    using Color = engine::Color;
    template <size_t N>
    using Texts = std::array<std::string, N>;

    // Colour index 0 to 7 into fullImCol and borderImCol.
    static inline int colind = 0;
    // While a word is cut off by the board's 20-tile limit: how many of its slices are already
    // on the board, so its tile numbers go on without a gap.
    static inline int hintindex = 0;
    // The word the hints work on; -1 for none.
    static inline int imageindex = -1;
    // 0 to 6 (English, French, Russian, Spanish, Portuguese, German, Italian); -1 while the
    // language screen shows after the player asked to change the language.
    static inline int languageindex = 0;
    // The level in play, from 0 (shown as LevelIndex + 1).
    static inline int LevelIndex = 0;
    // Words of the current stage already solved.
    static inline int fotoIndex = 0;
    static inline int adInitializerCounter = 0;
    // Nothing reads this one; the sound switch is the save record's.
    static inline bool sound = false;
    static inline bool adInitializer = false;
    static inline engine::Text* coinsText = nullptr;
    static inline engine::GameObject* VIDEOButton = nullptr;
    // The level in play: its photos and word files, in the order of their numbers.
    static inline std::vector<engine::SpritePtr> sprite_asset;
    static inline std::vector<engine::TextAssetPtr> text_asset;

    static inline const Texts<7> language = {"English",   "Français", "Русский", "Español",
                                             "Português", "Deutsch",  "Italiano"};
    // Line keys of the level word files: short ones, and the long ones that older files use.
    static inline const std::array<String16, 7> langKey = {u"e:", u"f:", u"r:", u"s:",
                                                           u"p:", u"g:", u"i:"};
    static inline const std::array<String16, 7> langKey2 = {u"en:", u"fr:", u"ru:", u"sp:",
                                                            u"pr:", u"ge:", u"it:"};

    // Interface texts shared by several screens, one entry a language (by languageindex).
    static inline const std::array<std::string, 7> m_level = {"level", "niveau", "уровень", "nivel",
                                                              "nível", "Ebene",  "livello"};
    static inline const std::array<std::string, 7> m_chooseLevel = {
        "choose level",     "choisir niveau", "выбери уровень",      "eligir el nivel",
        "escolher o nível", "Ebene wählen",   "scegliere il livello"};
    static inline const std::array<std::string, 7> m_solved = {
        "solved", "mot", "найдено", "resuelto", "resolvido", "gelöst", "risolto"};
    static inline const std::array<std::string, 7> m_of = {"of", "de",  "из", "de",
                                                           "de", "von", "di"};
    static inline const std::array<std::string, 7> m_play = {"PLAY",  "JOUER", "ИГРАТЬ", "JUGAR",
                                                             "JOGAR", "SPIEL", "GIOCARE"};
    static inline const std::array<std::string, 7> m_help = {"HELP",  "AIDE",  "ПОДСКАЗКА", "AYUDA",
                                                             "AJUDA", "HILFE", "ASSISTENZA"};
    static inline const std::array<std::string, 7> m_free = {
        "free", "gratuit", "даром", "gratuito", "grátis", "kostenlos", "gratis"};
    static inline const std::array<std::string, 7> m_getCoins = {
        "GET COINS",         "COMMANDER",    "ЕЩЕ МОНЕТ",      "PEDIR MONEDAS",
        "ADQUIRIR CRÉDITOS", "MÜNZEN HOLEN", "RICEVERE MONETE"};
    static inline const std::array<std::string, 7> m_ok = {"ok", "ok", "ок", "ok",
                                                           "ok", "ok", "ok"};
    static inline const std::array<std::string, 7> m_rules = {
        "RULES", "RÈGLEMENTS", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO"};
    static inline const std::array<std::string, 7> m_helpText = {
        "Find all words using photos as hints.\n\nTap a photo to zoom in for a closer look.",
        "Trouver tous les mots en utilisant les photos comme indices.\n\nAppuyez sur la photo pour "
        "l'agrandir.",
        "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его "
        "увеличить.",
        "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en "
        "cualquier fotografía para verla más grande.",
        "Tente encontrar todas as palavras. Use essas fotos como dicas.\n\nToque em qualquer foto "
        "para ampliá-la.",
        "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen "
        "Sie auf ein Foto, um es zu vergrößern.",
        "Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per "
        "ingrandirla."};
    // The keys of keyboard play, under the rules.
    static inline const std::array<std::string, 7> m_keysHelp = {
        "Keys: arrows, Tab or Shift+Tab choose, Enter taps, type the letters, Backspace takes "
        "back, Esc quits the game.",
        "Clavier : flèches, Tab ou Maj+Tab pour choisir, Entrée pour toucher, tapez les lettres, "
        "Retour arrière pour annuler, Échap pour quitter le jeu.",
        "Клавиши: стрелки, Tab или Shift+Tab — выбор, Enter — нажать, печатайте буквы, "
        "Backspace — отмена, Esc — выход из игры.",
        "Teclado: flechas, Tab o Mayús+Tab para elegir, Intro para pulsar, escriba las letras, "
        "Retroceso para deshacer, Esc para salir del juego.",
        "Teclado: setas, Tab ou Shift+Tab para escolher, Enter para tocar, digite as letras, "
        "Backspace para desfazer, Esc para sair do jogo.",
        "Tasten: Pfeile, Tab oder Umschalt+Tab wählen, Enter tippt, Buchstaben eintippen, "
        "Rücktaste nimmt zurück, Esc beendet das Spiel.",
        "Tastiera: frecce, Tab o Maiusc+Tab per scegliere, Invio per toccare, digitare le "
        "lettere, Backspace per annullare, Esc per uscire dal gioco."};
    static inline const std::array<std::string, 7> please_wait = {
        "please wait...",      "chargement en cours...", "пожалуйста подождите...",
        "espere por favor...", "aguarde por favor...",   "bitte warten...",
        "attendere prego..."};
    static inline const std::array<std::string, 7> m_whatCommon = {
        "What is common?", "Ce qui est commun?", "Что общего?",       "Lo que es común?",
        "O que é comum?",  "Was ist üblich?",    "Che cosa è comune?"};
    static inline const std::array<std::string, 7> m_rate = {
        "RATE", "CRITIQUER", "ОТЗЫВ", "CRITICAR", "AVALIAR", "BEWERTEN", "CRITICARE"};
    static inline const std::array<std::string, 7> m_rateInvitationStart = {
        "If you like this game,\nplease rate it",
        "Si vous aimez ce jeu,\ns.v.p. donnez-nous votre opinion",
        "Если игра понравилась, напиши отзыв",
        "Si les gusta este juego, por favor, denos su opinión",
        "Se você curte esse jogo, por favor avalie",
        "Wenn Ihnen dieses Spiel spass macht, bewerten Sie es",
        "Se ti piace questo gioco,\nper favore dacci il tuo commento"};
    static inline const std::array<std::string, 7> m_close = {
        "CLOSE", "FERMER", "ЗАКРЫТЬ", "CERRAR", "ENCERRAR", "SCHLIESSEN", "TERMINARE"};
    static inline const std::array<std::string, 7> m_nxt = {
        "NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE"};
    static inline const std::array<std::string, 7> m_success = {
        "SUCCESS", "SUCCÈS", "УСПЕШНО", "ÉXITO", "PARABÉNS", "ERFOLG", "SUCCESSO"};
    static inline const std::array<std::string, 7> thankforbuy = {
        "Thank you for your purchase",  "Merci pour votre achat", "Спасибо за покупку",
        "Gracias por su compra",        "Obrigado pela compra",   "Vielen Dank für Ihren Kauf",
        "Grazie per il vostro acquisto"};
    static inline const std::array<std::string, 7> errorforbuy = {
        "Purchase request error",
        "Demande d'achat erreur",
        "Ошибка при запросе",
        "Error en el pedido",
        "Erro no processamento da compra",
        "Kaufanfrage Fehler",
        "Errore di richiesta di acquisto"};
    static inline const std::array<std::string, 7> m_error = {"ERROR", "ERREUR", "ОШИБКА", "ERROR",
                                                              "ERRO",  "FEHLER", "ERRORE"};
    static inline const std::array<std::string, 7> m_reset = {
        "RESET", "RESET", "ОЧИСТИТЬ", "RESET", "RESETAR", "ZURÜCKSTELLEN", "RESET"};
    static inline const std::array<std::string, 7> m_eraseWarning = {
        "All progress\nwill be erased!",    "Tout progres\nsera effacé!",
        "Все уровни\nбудут очищены!",       "¡Todo progreso sera borrado!",
        "Todo progresso será apagado!",     "Alle Fortschritte werden gelöscht!",
        "Tutti i livelli saranno azzerati!"};
    static inline const std::array<std::string, 7> ourgame = {
        "Our other games",       "Nos autres jeux",     "Наши другие игры",
        "Nuestros otros juegos", "Nossos outros jogos", "Unsere anderen Spiele",
        "I nostri altri giochi"};
    static inline const std::array<std::string, 7> m_pbPricePrefix = {"for", "pour", "за", "por",
                                                                      "por", "für",  "per"};

    // Background of a selected letter tile, by colind.
    static inline const std::array<Color, 8> fullImCol = {
        Color::FromBytes(255, 121, 231), Color::FromBytes(107, 117, 255),
        Color::FromBytes(255, 117, 107), Color::FromBytes(255, 103, 21),
        Color::FromBytes(11, 210, 22),   Color::FromBytes(182, 109, 243),
        Color::FromBytes(9, 199, 251),   Color::FromBytes(255, 244, 52)};
    // Outline of hint-marked tiles, by colind.
    static inline const std::array<Color, 8> borderImCol = {
        Color::FromBytes(209, 0, 177), Color::FromBytes(16, 51, 255), Color::FromBytes(255, 28, 16),
        Color::FromBytes(176, 32, 0),  Color::FromBytes(0, 135, 13),  Color::FromBytes(138, 5, 191),
        Color::FromBytes(0, 150, 255), Color::FromBytes(195, 180, 0)};
    static inline const std::array<Color, 5> levelCol = {
        Color::FromBytes(238, 209, 3), Color::FromBytes(255, 0, 35), Color::FromBytes(81, 8, 255),
        Color::FromBytes(53, 156, 221), Color::FromBytes(96, 197, 92)};

    // Coins paid for a found word, and the prices of the square and the word hint, by level.
    static inline const std::vector<int> m_points = {3};
    static inline const std::vector<int> smallcoi = {60};
    static inline const std::vector<int> bigcoi = {180};
    // Entry min(levelIndex, length - 1): the last entry serves every later level.
    static int ByLevel(const std::vector<int>& table, int levelIndex) {
        if (table.empty()) return 0;
        int i = std::clamp(levelIndex, 0, int(table.size()) - 1);
        return table[size_t(i)];
    }

    // The photo number of a stage from the index of its first word: 4 -> 1, 8 -> 2, 12 -> 3,
    // 16 -> 4, anything else -> 0.
    static int PlusIm(int num1);
    // The word letter-spaced: one blank between consecutive UTF-16 units.
    static String16 StringEmpty(const String16& word);
};
