// Large results: a result too large to show is written, in chunks, as the file set
// "exportacao_0001.txt", "exportacao_0002.txt"... of a folder made for the run inside the
// session's temporary folder; the user is told where the files are.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class TnClientDataSet;
class TnDMPowerParam;

class TnExportacaoArquivos
{
public:
    // `prefixo` names the folder ("Razao_Contas_Contabeis_"); in keep mode (a report is being
    // printed) nothing is emptied and Finalizar writes one file, with no message.
    explicit TnExportacaoArquivos(const QString& prefixo, bool manter = false);

    // After every row posted to the result: counts it and, once the result holds the threshold,
    // starts the export (the folder is made) and writes the rows as the next file, emptying the
    // result. Answers whether the export is on.
    bool RegistrarLinha(TnClientDataSet& ds);
    // A row of stored cells appended to the result (AdicionarLinhaCarregada) and registered;
    // the result's rows are made visible only when a chunk is full, so a run that appends
    // rows this way ends with TerminarCarga.
    void AdicionarLinha(TnClientDataSet& ds, std::vector<QVariant>&& linha);
    // End of the run: in export mode the rows left become the last file and, unless keeping,
    // the three messages go to `processo` (when given).
    void Finalizar(TnClientDataSet& ds, TnDMPowerParam* processo);

    bool Exportando() const { return m_exportando; }
    QString Pasta() const { return m_pasta; }
    int Arquivos() const { return m_seq - 1; }
    qint64 Registros() const { return m_registros; }

    // Rows of a chunk (400,000). Tests change it; no user setting does.
    static int Limite();
    static void SetLimiteTeste(int limite);

private:
    void Iniciar();
    void GravarArquivo(TnClientDataSet& ds, bool esvaziar);
    QString m_prefixo;
    bool m_manter;
    bool m_exportando = false;
    QString m_pasta;
    int m_seq = 1;
    qint64 m_registros = 0;
    qint64 m_noResultado = 0;   // rows appended since the result was last emptied
};
