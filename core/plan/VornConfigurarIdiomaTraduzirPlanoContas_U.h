// Whole-plan translation of a language column: the descriptions of the accounts whose cell is
// empty go to the web translator in batches of up to 100 lines; each batch's answer fills its
// accounts' cells only when it holds one line per account (a batch answered with another number
// of lines is sent again in halves), and the run ends by saving the grid.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

#include <QStringList>
#include <vector>

class TVornDPConfigurarIdiomaTradutor;

class TnConfigurarIdiomaTraduzirPlanoContas : public ITraduzirTemos, public ITraduzirTermoSetIdiomaDestino
{
public:
    static constexpr int kTamanhoLote = 100;
    static const QString kClasseTradutor;   // "TVornDPConfigurarIdiomaTradutor"
    static const QString kTextoProgresso;   // "Traduzindo plano, aguarde..."

    explicit TnConfigurarIdiomaTraduzirPlanoContas(IConfigIdiomas& config);
    ~TnConfigurarIdiomaTraduzirPlanoContas() override;
    static std::shared_ptr<ITraduzirTemos> New(IConfigIdiomas& config);

    ITraduzirTemos& SetIdiomaDestino(const QString& codigo) override;
    // Starts the run on the language field `campo`; it goes on as the translator answers.
    void Executar(const QString& campo) override;
    // A batch's translated lines (CR LF between them); answers whether the run goes on.
    bool ProcessarTraducao(const QString& traducao);
    bool EmAndamento() const { return m_clone != nullptr; }

private:
    QString PedirIdiomaDestino() const;
    // The next batch's lines from the current row on (empty when no empty cell is left).
    QStringList MontarLote();
    void ProximoLote();
    void Aplicar(const QStringList& linhas);
    void FinalizarTraducao(bool gravar);
    void SoltarTradutor();

    IConfigIdiomas& m_config;
    QString m_campo;
    QString m_destino;
    std::unique_ptr<TnClientDataSet> m_clone;   // over the grid's rows, in account order
    TVornDPConfigurarIdiomaTradutor* m_dm = nullptr;
    std::vector<qint64> m_contas;   // accounts of the batch, in the order of its lines
    int m_inicio = 1;               // clone row where the next batch starts looking
    int m_tamanho = kTamanhoLote;
};
