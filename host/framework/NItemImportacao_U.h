// TnItemImportacao: one import layout (".nli") of the import manager and the register it
// fills: the layout parsed strictly, the register created by class name in import mode, a
// row per record of the file, the count of refused rows.
#pragma once

#include "host/framework/NCursorLayoutField_U.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TnDMClientDataSet;
class TnGerenteImportacao;
class TField;

// A value ShowParams asks before the import (alias, caption, type).
struct TnParamImportacao
{
    QString Alias;
    QString Caption;
    TnTipoLayoutField Tipo = TnTipoLayoutField::Texto;
};

class TnItemImportacao
{
public:
    TnItemImportacao(TnGerenteImportacao* gerente, int indice);
    ~TnItemImportacao();
    TnItemImportacao(const TnItemImportacao&) = delete;
    TnItemImportacao& operator=(const TnItemImportacao&) = delete;

    // Reads the layout file; refuses it naming file and line.
    void CarregarLayout(const QString& arquivo);
    const QString& ArquivoLayout() const { return m_arquivo; }
    const QString& Classe() const { return m_classe; }
    const QString& Delimitador() const { return m_delimitador; }
    int Indice() const { return m_indice; }
    const std::vector<TnCursorLayoutField>& Campos() const { return m_campos; }
    const std::vector<TnParamImportacao>& Parametros() const { return m_parametros; }

    // Identifier of the record kind: fixed width at a position, delimited at a field index.
    int IdInicio() const { return m_idInicio; }
    int IdTamanho() const { return m_idTamanho; }
    const QString& IdValor() const { return m_idValor; }
    bool Identifica(QStringView linha, const std::vector<QStringView>* partes) const;

    // The register named by the layout (created when missing; every target checked).
    TnDMClientDataSet* DataModule() const { return m_dm.get(); }
    void CriarDataModule();
    // Opens the register for the import (and offers LINHATXT); DepoisImportar validates the
    // import (ValidarImportacao) and writes the rows.
    void AntesImportar();
    void DepoisImportar();
    // Advances to the manager's current record (counts it).
    void Proximo();
    // Appends the record as a row: every layout field into its field, LINHATXT, post.
    void ImportarLinha();
    // Value of a layout field for the current record (by its source).
    QVariant Valor(const TnCursorLayoutField& campo) const;
    // A record the caller refuses itself: counted and reported (OnErro) with its line (the
    // current one when 0) and the field being set.
    void RecusarRegistro(const QString& mensagem, const QString& campo = QString(), qint64 linha = 0);
    int Erros() const { return m_erros; }
    qint64 Registros() const { return m_registros; }

private:
    [[noreturn]] void Recusar(int linha, const QString& motivo) const;
    void LerCampo(int linha, const QString& nome, const QString& valor);
    // The largest key the file gave for each generator of the register's numbered fields.
    void GuardarChaves();
    // Lines (LINHATXT) of the rows not yet written, in order.
    std::vector<qint64> LinhasPendentes() const;
    TnGerenteImportacao* m_gerente;
    int m_indice;
    QString m_arquivo;
    QString m_classe;
    QString m_delimitador;
    int m_idInicio = 0;
    int m_idTamanho = 0;
    QString m_idValor;
    std::vector<TnCursorLayoutField> m_campos;
    std::vector<TnParamImportacao> m_parametros;
    struct Liberar { void operator()(TnDMClientDataSet* dm) const; };
    std::unique_ptr<TnDMClientDataSet, Liberar> m_dm;
    std::vector<TField*> m_destinos;
    TField* m_linhaTxt = nullptr;
    QHash<QString, qint64> m_chaves;
    bool m_usado = false;
    int m_erros = 0;
    qint64 m_registros = 0;
};
