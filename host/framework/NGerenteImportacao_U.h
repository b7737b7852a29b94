// TnGerenteImportacao: imports a text file into registers through layouts (".nli"), one
// item per layout: reads the file a line at a time, gives each record to the item whose
// identifier it carries, reports progress, messages and refused rows with their lines.
// The caller decides the transaction (one for the whole file, or none when errors are allowed).
#pragma once

#include "host/framework/NItemImportacao_U.h"

#include <QHash>
#include <functional>
#include <memory>

class TnLeitorTexto;

class TnGerenteImportacao
{
public:
    TnGerenteImportacao();
    ~TnGerenteImportacao();

    TnItemImportacao& AdicionarItem();
    int Count() const { return int(m_itens.size()); }
    TnItemImportacao& Item(int i) const { return *m_itens.at(size_t(i)); }

    // Refuses layouts that cannot tell their records apart (same identifier, or different
    // delimiters for one file).
    void ValidarIdentificadorRegistro() const;
    // Asks the layouts' parameters; false when cancelled (nothing read, nothing opened).
    bool ShowParams();
    QVariant Parametro(const QString& alias) const { return m_valoresParam.value(alias.toUpper()); }
    void SetParametro(const QString& alias, const QVariant& v) { m_valoresParam.insert(alias.toUpper(), v); }

    void AbrirArquivo(const QString& arquivo);
    void FecharArquivo();
    // The next record some item identifies (lines of no layout are passed over); nullptr at
    // the end. The item is advanced.
    TnItemImportacao* Next();
    qint64 LinhaAtual() const { return m_linha; }
    const QString& LinhaTexto() const { return m_texto; }
    const std::vector<QStringView>* Partes() const { return m_delimitado ? &m_partes : nullptr; }

    // The whole file: open, AntesImportar, every record into its item, DepoisImportar, close.
    void Importar(const QString& arquivo);

    // With permit errors a refused row is reported (OnErro) and the import goes on;
    // without, the first one raises with its line.
    bool PermitirErros = false;
    int Erros() const;

    // Bytes read of the file size.
    std::function<void(qint64 posicao, qint64 total)> OnProgresso;
    std::function<void(TnItemImportacao* item, int tipo, const QString& texto)> OnMensagem;
    // Refused row: message, its line (from 1), the field being set and the line's text.
    std::function<void(TnItemImportacao* item, const QString& mensagem, qint64 linha, const QString& campo,
                       const QString& textoLinha)>
        OnErro;
    void DoMessage(TnItemImportacao* item, int tipo, const QString& texto);
    // A line other than the current one (`linha` > 0) is reported without its text.
    void DoErro(TnItemImportacao* item, const QString& mensagem, const QString& campo, qint64 linha = 0);
    // One message per item: the records it read and how many were refused.
    void InformarResumo(const QString& arquivo);

private:
    std::vector<std::unique_ptr<TnItemImportacao>> m_itens;
    QHash<QString, QVariant> m_valoresParam;
    std::unique_ptr<TnLeitorTexto> m_leitor;
    bool m_delimitado = false;
    QString m_delimitador;
    QString m_texto;
    std::vector<QStringView> m_partes;
    qint64 m_linha = 0;
};
