/*
 * Watches the save logic frame by frame and, at the first trouble it reports, shows one sentence
 * about it in the player's language, which goes away by itself. Update fetches the trouble,
 * TextFor picks the sentence for it from four tables, and Close hides the panel for both the tap
 * and the timer. The flag that the player was told is held by SavesXMLLogic, not here, so a notice
 * shown by one component keeps the others quiet.
 */
#include "Scripts/SaveNotice.h"

#include <algorithm>

#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Rows follow the language index: English, French, Russian, Spanish, Portuguese, German, Italian.
// The other three tables need the same order, since TextFor uses one index for them all.
const std::array<std::string, 7> SaveNotice::m_unreadable = {
    "Your saved game could not be read. Progress is not being saved.",
    "La partie sauvegardée n'a pas pu être lue. La progression n'est pas enregistrée.",
    "Не удалось прочитать сохранение. Прогресс не сохраняется.",
    "No se pudo leer la partida guardada. El progreso no se está guardando.",
    "Não foi possível ler o jogo salvo. O progresso não está sendo salvo.",
    "Der Spielstand konnte nicht gelesen werden. Der Fortschritt wird nicht gespeichert.",
    "Impossibile leggere il salvataggio. I progressi non vengono salvati."};
const std::array<std::string, 7> SaveNotice::m_diskFull = {
    "Progress is not being saved: the disk is full.",
    "La progression n'est pas enregistrée : le disque est plein.",
    "Прогресс не сохраняется: диск заполнен.",
    "El progreso no se está guardando: el disco está lleno.",
    "O progresso não está sendo salvo: o disco está cheio.",
    "Der Fortschritt wird nicht gespeichert: Der Datenträger ist voll.",
    "I progressi non vengono salvati: il disco è pieno."};
const std::array<std::string, 7> SaveNotice::m_readOnly = {
    "Progress is not being saved: the game's data folder cannot be written.",
    "La progression n'est pas enregistrée : le dossier de données du jeu est protégé en écriture.",
    "Прогресс не сохраняется: в папку данных игры нельзя записать.",
    "El progreso no se está guardando: no se puede escribir en la carpeta de datos del juego.",
    "O progresso não está sendo salvo: a pasta de dados do jogo não pode ser gravada.",
    "Der Fortschritt wird nicht gespeichert: In den Datenordner des Spiels kann nicht geschrieben "
    "werden.",
    "I progressi non vengono salvati: la cartella dei dati del gioco non è scrivibile."};
const std::array<std::string, 7> SaveNotice::m_notWritten = {
    "Progress is not being saved: the save file cannot be written.",
    "La progression n'est pas enregistrée : le fichier de sauvegarde ne peut pas être écrit.",
    "Прогресс не сохраняется: файл сохранения не записывается.",
    "El progreso no se está guardando: no se puede escribir el archivo de guardado.",
    "O progresso não está sendo salvo: o arquivo de salvamento não pode ser gravado.",
    "Der Fortschritt wird nicht gespeichert: Die Speicherdatei kann nicht geschrieben werden.",
    "I progressi non vengono salvati: il file di salvataggio non può essere scritto."};

std::string SaveNotice::TextFor(SavesXMLLogic::Trouble trouble, int language) {
    // A language of -1, none chosen yet, gives 0 and so English; 9 would give 6. Unclamped, -1
    // would become a huge size_t and read outside the table.
    const size_t L = size_t(std::clamp(language, 0, 6));
    using Trouble = SavesXMLLogic::Trouble;
    switch (trouble) {
        case Trouble::None:
            return {};
        case Trouble::Unreadable:
            return m_unreadable[L];
        case Trouble::DiskFull:
            return m_diskFull[L];
        case Trouble::ReadOnly:
            return m_readOnly[L];
        case Trouble::WriteFailed:
            return m_notWritten[L];
    }
    return {};
}

void SaveNotice::Start() {
    if (noticePanel) noticePanel->SetActive(false);
}

void SaveNotice::Update() {
    // Tested before the trouble is looked at, so a later trouble of another kind stays unshown
    // too.
    if (SavesXMLLogic::PlayerTold()) return;
    const SavesXMLLogic::Trouble trouble = SavesXMLLogic::NotSaving();
    if (trouble == SavesXMLLogic::Trouble::None) return;
    // Set before anything is shown, so the next frame returns at the top and HideLater is started
    // once.
    SavesXMLLogic::MarkPlayerTold();
    if (noticeText) noticeText->text = TextFor(trouble, Translation::languageindex);
    if (noticePanel) noticePanel->SetActive(true);
    StartRoutine(HideLater());
}

void SaveNotice::Close() {
    if (noticePanel) noticePanel->SetActive(false);
}

engine::Routine SaveNotice::HideLater() {
    // After an early tap the wait still runs to its end; hiding a hidden panel again changes
    // nothing.
    co_await engine::WaitForSeconds{showSeconds};
    Close();
}
